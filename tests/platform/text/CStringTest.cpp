/*
 * Puts CString through formatting, copying, growth at both ends, cutting and splicing, and
 * compares the result with literals or with a std::string given the same changes. Several tests
 * pass the string a pointer or view into its own storage, where bytes must be read before they are
 * moved or overwritten. The long strings reach megabytes, so that growth is also tried on large
 * storage. One test holds a shared look across a splice and expects the look to stay as it was.
 */
#include "platform/text/CString.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

TEST(CString, FormatsLikePrintf) {
    CString s;
    s.Format("%s-%d", "10.0.0.5", 1025);
    EXPECT_EQ(s, "10.0.0.5-1025");
    // 8 characters of address, the hyphen and 4 digits make 13.
    EXPECT_EQ(s.GetLength(), 13u);
}

// Fault: Format with the string itself as an argument freed (or overwrote)
// its source before reading it.
TEST(CString, FormatTakesTheStringItselfAsAnArgument) {
    struct Row {
        const char* pszName;
        const char* pszStart;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*format)(CString&);
        const char* pszExpected;
    };
    // Each row formats from the string's own characters. In ">%.4s" the '>' would land on the 'a'
    // before it is read if the output went straight into the storage; in "shrinks" the source
    // starts at offset 4 and its three characters end up at offset 0.
    const Row rows[] = {
        {"grows past its storage", "abcdefgh",
         [](CString& s) { s.Format("%s%s", s.GetString(), "-and-a-much-longer-tail"); },
         "abcdefgh-and-a-much-longer-tail"},
        {"itself twice", "xyz", [](CString& s) { s.Format("%s%s", s.GetString(), s.GetString()); },
         "xyzxyz"},
        {"written over before read", "abcdefghij",
         [](CString& s) { s.Format(">%.4s", s.GetString()); }, ">abcd"},
        {"shrinks", "0123456789", [](CString& s) { s.Format("%.3s", s.GetString() + 4); }, "456"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CString s(row.pszStart);
        row.format(s);
        EXPECT_EQ(s, row.pszExpected);
        // The length is checked apart from the text: after "shrinks" it must be 3, not the 10 it
        // started with.
        EXPECT_EQ(s.GetLength(), std::string(row.pszExpected).size());
    }
}

// Fault: a string made from a null pointer copied from it (undefined, though
// of no bytes).
TEST(CString, NullMakesTheEmptyString) {
    // The cast selects the const char* constructor.
    const CString s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s, "");
}

TEST(CString, HoldsZeroBytes) {
    // The array has a zero in the middle and none at its end, so the string and the expected view
    // both need the length 3 spelled out.
    const char bytes[] = {'a', '\0', 'b'};
    CString s(bytes, 3);
    EXPECT_EQ(s.GetLength(), 3u);
    EXPECT_EQ(s.View(), std::string_view(bytes, 3));
}

TEST(CString, PrependAndAppendKeepEveryByteInOrder) {
    CString s;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string piece = std::to_string(i) + ";";
        // One piece in three goes to the back, the others to the front: after i = 3 the text is
        // "2;1;0;3;".
        if (i % 3 == 0) {
            s.Append(piece);
            expected += piece;
        } else {
            s.Insert0(piece);
            expected.insert(0, piece);
        }
    }
    EXPECT_EQ(s.View(), expected);
    // Read through the bare pointer, the text ends at its first zero byte, so this also checks
    // that a terminator follows the last byte.
    EXPECT_EQ(std::string(static_cast<const char*>(s)), expected);
}

TEST(CString, LongStringGrowingAtItsFrontKeepsEveryByteThroughOtherChanges) {
    enum class Other { None, Append, OwnContents, CutBack };
    struct Row {
        const char* pszName;
        std::size_t nPiece;
        Other other; // done after every 37th prepend
    };
    const Row rows[] = {{"small pieces", 97, Other::None},
                        {"large pieces", 40000, Other::None},
                        {"appends between", 500, Other::Append},
                        {"own contents", 700, Other::OwnContents},
                        {"cut at the back", 900, Other::CutBack}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CString s;
        std::string expected;
        // The loop runs by size, not by count: 97-byte pieces take 32431 prepends to reach 3 MB,
        // 40000-byte pieces only 79. The letter changes with each piece, so a misplaced piece
        // shows up.
        for (int i = 0; expected.size() < 3 * 1024 * 1024; ++i) {
            const std::string piece(row.nPiece, static_cast<char>('a' + i % 26));
            s.Insert0(piece);
            expected.insert(0, piece);
            // The first other change comes after 37 prepends. By then the "cut at the back" row
            // holds 33300 bytes, enough to lose 5000, and it gains more between cuts than it
            // loses, so the loop still ends.
            if (i % 37 != 36)
                continue;
            switch (row.other) {
            case Other::None:
                break;
            case Other::Append:
                s.Append("tail");
                expected += "tail";
                break;
            case Other::OwnContents:
                // The view points into the storage that this very call may move or write to.
                s.Insert0(s.View().substr(10, 30));
                expected.insert(0, expected.substr(10, 30));
                break;
            case Other::CutBack:
                s.Truncate(s.GetLength() - 5000);
                expected.resize(expected.size() - 5000);
                break;
            }
        }
        ASSERT_EQ(s.View(), expected);
        EXPECT_EQ(std::string(static_cast<const char*>(s)), expected);
        CString copy(s);
        copy.Insert0("front");
        EXPECT_EQ(copy.View(), "front" + expected);
        // Cutting megabytes down to five bytes also shows that the copy's "front" did not reach
        // the original.
        s.Truncate(5);
        EXPECT_EQ(s, expected.substr(0, 5).c_str());
    }
}

TEST(CString, ASpliceThatGrowsASharedStringBehindLeavesTheSharedBytesAlone) {
    // A reader finds shared bytes by their distance from the end of the
    // storage: a splice near the end that needs more room behind than the
    // string has must not move that end under the reader. Strings on the
    // heap, mapped, and kept in a memory file after growing at their front.
    struct Row {
        const char* pszName;
        CString (*make)();
    };
    const Row rows[] = {
        {"heap", [] { return CString(std::string(3000, 'h')); }},
        {"mapped", [] { return CString(std::string(1536 * 1024, 'm')); }},
        {"memory file",
         [] {
             CString s(std::string(1536 * 1024, 'f'));
             s.Insert0(std::string(1024 * 1024, 'F'));
             return s;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CString s = row.make();
        // A separate copy of the text, so the later check does not lean on the storage under test.
        const std::string shown(s.View());
        const CSharedText shared = s.Share();
        std::string expected = shown;
        // Four times the string's own length goes in 10 bytes before the end, in place of 2 bytes.
        // The heap row grows from 3000 to 14998 bytes, with the last 8 old bytes moved to the new
        // end.
        const std::string added(4 * expected.size(), '+');
        const std::size_t nAt = expected.size() - 10;
        s.Splice(nAt, nAt + 2, added);
        expected.replace(nAt, 2, added);
        // Comparing inside ASSERT_TRUE keeps megabytes of text out of a failure message.
        ASSERT_TRUE(s.View() == expected);
        EXPECT_TRUE(shared.View() == shown);
    }
}

// Each argument views the string being changed, so its bytes must outlast any move of the storage:
// 3 bytes become 6, then 12.
TEST(CString, AppendsAndPrependsItsOwnContents) {
    CString s("abc");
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
    // After the move only the target is looked at; nothing is expected of b.
    a = std::move(b);
    EXPECT_EQ(a, "onetwo");
}
