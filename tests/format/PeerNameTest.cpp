/*
 * Compares FormatPeerName with literal names, from ordinary ports to the ends of int.
 */
#include "format/PeerName.h"

#include <climits>
#include <gtest/gtest.h>

// The address is taken as it is, even empty. A negative port keeps its sign after the hyphen, so
// -1 gives two hyphens.
TEST(PeerName, IsAddressHyphenSignedPort) {
    const struct {
        const char* address;
        int port;
        const char* expected;
    } cases[] = {
        {"10.0.0.5", 1025, "10.0.0.5-1025"},
        {"127.0.0.1", 0, "127.0.0.1-0"},
        {"255.255.255.255", 65535, "255.255.255.255-65535"},
        {"myhost", 48569, "myhost-48569"},
        {"", 80, "-80"},
        {"10.0.0.5", -1, "10.0.0.5--1"},
        {"10.0.0.5", INT_MAX, "10.0.0.5-2147483647"},
        {"10.0.0.5", INT_MIN, "10.0.0.5--2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatPeerName(c.address, c.port), c.expected);
    }
}
