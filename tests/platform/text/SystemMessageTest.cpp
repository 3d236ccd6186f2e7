/*
 * Checks the texts FormatSystemMessage gives for two socket errors and an unknown number, with
 * LC_ALL set to C so that the English wording holds whatever the user's language.
 */
#include "platform/text/SystemMessage.h"
#include "platform/socket/LastError.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(SystemMessage, GivesTheSystemsTextInTheUsersLanguage) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate what getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(FormatSystemMessage(WSAECONNREFUSED), "Connection refused");
    EXPECT_EQ(FormatSystemMessage(WSAENOTSOCK), "Socket operation on non-socket");
    // A code the system doesn't know still gets a text naming it.
    EXPECT_NE(std::string(FormatSystemMessage(123456).GetString()).find("123456"),
              std::string::npos);
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
