/*
 * Checks the conversion between byte strings and the QString text of a widget, in both directions,
 * with tables of named rows. The tests also cover two questions about raw bytes: whether a text
 * would survive the trip into a multi-line box and back, and whether a text may be divided at a
 * given position. SCOPED_TRACE puts the row's name into a failure message.
 */
#include "platform/text/TextCodec.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ReadBackRow {
    const char* pszName;
    std::string bytes;
    bool bReadsBack;
    // Only for rows the rule refuses: whether the bytes are known to come back
    // changed (a refusal may also just mean "not sure").
    bool bKnownToChange;
};

// Every text the rule accepts comes back as exactly its bytes from a
// multi-line box's form; the texts it refuses for a reason come back changed.
TEST(TextCodec, TextsThatReadBackAsThemselvesSurviveTheRoundTrip) {
    const ReadBackRow rows[] = {
        {"empty", "", true, false},
        {"printable ASCII", "Hello, world ~!", true, false},
        {"tab", "a\tb", true, false},
        {"CR LF pairs", "one\r\ntwo\r\n", true, false},
        {"two-byte UTF-8", "caf\xC3\xA9", true, false},
        {"three-byte UTF-8", "\xE2\x82\xAC 5", true, false},
        {"four-byte UTF-8, not vouched for", "\xF0\x9F\x98\x80", false, false},
        {"lone LF", "a\nb", false, true},
        {"lone CR", "a\rb", false, false},
        {"CR at the end", "a\r", false, false},
        {"zero byte", std::string("a\0b", 3), false, false},
        {"invalid byte", "a\xFF", false, true},
        {"truncated sequence", "a\xC3", false, true},
        {"overlong encoding", "\xC0\x80", false, true},
        {"surrogate", "\xED\xA0\x80", false, true},
        {"line separator", "a\xE2\x80\xA8z", false, true},
        {"paragraph separator", "a\xE2\x80\xA9z", false, true},
        {"byte order mark", "\xEF\xBB\xBFz", false, false},
        {"no-break space", "\xC2\xA0", false, false},
        {"noncharacter", "\xEF\xBF\xBE", false, false},
    };
    for (const ReadBackRow& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(wirelet::ReadsBackAsItself(row.bytes), row.bReadsBack);
        // Both calls pass true, the multi-line form, where CR LF becomes LF on the way in and LF
        // becomes CR LF on the way back.
        const CString back = wirelet::FromWidgetText(wirelet::ToWidgetText(row.bytes, true), true);
        if (row.bReadsBack) {
            EXPECT_EQ(back.View(), row.bytes);
        }
        // A refused row without this flag is not compared at all, so a cautious refusal passes
        // whether or not the bytes change.
        if (row.bKnownToChange) {
            EXPECT_NE(back.View(), row.bytes);
        }
    }
}

TEST(TextCodec, ACutIsCleanOnlyAfterALineThatEndsBeforeNoByteOrderMark) {
    struct Row {
        const char* pszName;
        std::string bytes;
        // A byte offset: the cut falls before bytes[nCut]. In "ab\r\ncd" a cut at 4 leaves
        // "ab\r\n" and "cd", while a cut at 3 would part the CR from its LF.
        std::size_t nCut;
        bool bClean;
    } const rows[] = {
        {"after a line", "ab\r\ncd", 4, true},
        {"at the end", "ab\r\n", 4, true},
        {"between CR and LF", "ab\r\ncd", 3, false},
        {"inside a line", "ab\r\ncd", 5, false},
        {"inside a character", "\xC3\xA9\r\n", 1, false},
        {"at the start", "ab\r\n", 0, false},
        {"before a byte order mark", "ab\r\n\xEF\xBB\xBF", 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(wirelet::IsCleanCut(row.bytes, row.nCut), row.bClean);
    }
}

TEST(TextCodec, LineBreaksAreCrLfOnOurSideAndLineFeedsInAMultiLineBox) {
    struct Row {
        const char* pszName;
        QString widget;
        bool bMultiLine;
        std::string bytes;
    } const rows[] = {
        {"multi-line: LF", QStringLiteral("a\nb"), true, "a\r\nb"},
        {"multi-line: paragraph separator", QStringLiteral("a\u2029b"), true, "a\r\nb"},
        {"multi-line: line separator", QStringLiteral("a\u2028b"), true, "a\r\nb"},
        {"one line: LF kept", QStringLiteral("a\nb"), false, "a\nb"},
        {"UTF-8", QStringLiteral("caf\u00E9"), false, "caf\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // In a multi-line box LF, U+2028 and U+2029 all come back as CR LF, which is why the
        // separators cannot survive a round trip as themselves.
        EXPECT_EQ(wirelet::FromWidgetText(row.widget, row.bMultiLine).View(), row.bytes);
    }
    EXPECT_EQ(wirelet::ToWidgetText(std::string("a\r\nb\r\n"), true), QStringLiteral("a\nb\n"));
    EXPECT_EQ(wirelet::ToWidgetText(std::string("a\r\nb"), false), QStringLiteral("a\r\nb"));
    // An invalid byte becomes U+FFFD, whose UTF-8 form is three bytes, so the original byte cannot
    // be recovered from the widget's text.
    EXPECT_EQ(wirelet::ToWidgetText(std::string("\xFF"), false),
              QString(QChar::ReplacementCharacter));
}

} // namespace
