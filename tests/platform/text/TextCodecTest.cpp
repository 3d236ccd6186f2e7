/*
 * Checks the conversions between a widget's text and the program's bytes, then the reader of
 * single UTF-8 sequences. For a multi-line box, line feeds and both Unicode separators become CR
 * LF on the way in, and CR LF becomes a line feed on the way out. For a one-line box, line breaks
 * pass through unchanged in both directions.
 */
#include "platform/text/TextCodec.h"
#include "platform/text/ByteRules.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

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
        EXPECT_EQ(wirelet::FromWidgetText(row.widget, row.bMultiLine).View(), row.bytes);
    }
    EXPECT_EQ(wirelet::ToWidgetText(std::string("a\r\nb\r\n"), true), QStringLiteral("a\nb\n"));
    EXPECT_EQ(wirelet::ToWidgetText(std::string("a\r\nb"), false), QStringLiteral("a\r\nb"));
    // A byte that is not UTF-8 shows as one replacement character.
    EXPECT_EQ(wirelet::ToWidgetText(std::string("\xFF"), false),
              QString(QChar::ReplacementCharacter));
}

TEST(TextCodec, Utf8SequencesAreWellFormedOnly) {
    const struct {
        const char* pszName;
        std::string bytes;
        // Zero covers ASCII as well as malformed input, so it does not by itself mean an error. A
        // sequence is measured alone: "\xC3\xA9x" gives 2, without the x.
        std::size_t nLength;
        char32_t cp;
    } rows[] = {
        {"ASCII", "a", 0, 0},
        {"two bytes", "\xC3\xA9x", 2, 0xE9},
        {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"continuation byte alone", "\xA9", 0, 0},
        {"truncated", "\xE2\x82", 0, 0},
        {"overlong", "\xE0\x80\x80", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"beyond Unicode", "\xF4\x90\x80\x80", 0, 0},
        {"invalid lead", "\xFF", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        char32_t cp = 0;
        EXPECT_EQ(wirelet::Utf8Sequence(row.bytes, cp), row.nLength);
        // The code point is compared only when a sequence was read.
        if (row.nLength) {
            EXPECT_EQ(cp, row.cp);
        }
    }
}

} // namespace
