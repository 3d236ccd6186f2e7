/*
 * Checks CString as a counted byte string: printf-style formatting, contents with zero bytes,
 * growth at both ends against a std::string model, arguments that view the string itself, and
 * copies that do not follow each other's changes.
 */
#include "platform/CString.h"

#include <gtest/gtest.h>
#include <string>

TEST(CString, FormatsLikePrintf) {
    CString s;
    s.Format("%s-%d", "10.0.0.5", 1025);
    EXPECT_EQ(s, "10.0.0.5-1025");
    EXPECT_EQ(s.GetLength(), 13);
}

TEST(CString, HoldsZeroBytes) {
    const char bytes[] = {'a', '\0', 'b'};
    CString s(bytes, 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.View(), std::string_view(bytes, 3));
}

TEST(CString, PrependAndAppendKeepEveryByteInOrder) {
    CString s;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string piece = std::to_string(i) + ";";
        if (i % 3 == 0) {
            s.Append(piece);
            expected += piece;
        } else {
            // Two pieces of three go in front, so after i = 3 both sides hold "2;1;0;3;".
            s.Insert0(piece);
            expected.insert(0, piece);
        }
    }
    EXPECT_EQ(s.View(), expected);
    EXPECT_EQ(std::string(static_cast<const char*>(s)), expected);
}

TEST(CString, AppendsAndPrependsItsOwnContents) {
    CString s("abc");
    // The argument views the string's own bytes, so they must survive any move of the buffer
    // during the call.
    s.Append(s.View());
    EXPECT_EQ(s, "abcabc");
    s.Insert0(s.View());
    EXPECT_EQ(s, "abcabcabcabc");
}

TEST(CString, CopiesAreIndependent) {
    CString a("one");
    CString b(a);
    b += "two";
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "onetwo");
    a = std::move(b);
    EXPECT_EQ(a, "onetwo");
}
