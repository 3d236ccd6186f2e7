// A long line changed in place agrees with the same line laid out afresh.

#include "view/LineLayout.h"

#include <QFont>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// About 20 KB of text in several segments: ASCII, characters of two, three
// and four bytes, and a byte that is not UTF-8.
std::string LongLine() {
    std::string line;
    const char* const pieces[] = {"plain ascii ", "caf\xC3\xA9 ", "\xE2\x82\xAC ",
                                  "\xF0\x9F\x98\x80 ", "\xFF "};
    for (int i = 0; line.size() < 20000; ++i)
        line += pieces[i % 5];
    return line;
}

void ExpectSameLine(const CLineLayout& spliced, const std::string& bytes, const QFont& font) {
    const CLineLayout fresh(bytes, font);
    ASSERT_EQ(spliced.Length(), bytes.size());
    ASSERT_EQ(spliced.TextOf(0, bytes.size()), fresh.TextOf(0, bytes.size()));
    // Segments may be cut elsewhere, so widths agree to within a pixel a
    // segment or so, not exactly.
    const double tolerance = 2.0 + fresh.Width() / 1000;
    EXPECT_NEAR(spliced.Width(), fresh.Width(), tolerance);
    for (std::size_t nByte = 0; nByte < bytes.size(); nByte = fresh.NextBoundary(nByte) + 997) {
        const std::size_t nBoundary = fresh.BoundaryAtOrBefore(nByte);
        ASSERT_EQ(spliced.BoundaryAtOrBefore(nByte), nBoundary);
        ASSERT_EQ(spliced.NextBoundary(nBoundary), fresh.NextBoundary(nBoundary));
        EXPECT_NEAR(spliced.XOf(nBoundary), fresh.XOf(nBoundary), tolerance);
        EXPECT_EQ(spliced.ByteAt(spliced.XOf(nBoundary) + 0.1), nBoundary);
    }
}

} // namespace

TEST(LineLayout, ALongLineChangedInPlaceIsTheLineLaidOutAfresh) {
    const QFont font;
    std::string bytes = LongLine();
    CLineLayout line(bytes, font);
    const struct {
        const char* pszName;
        std::size_t nFrom;
        std::size_t nRemoved;
        std::string inserted;
    } rows[] = {
        {"typed at the start", 0, 0, "x"},
        {"typed in the middle", 9000, 0, "typed"},
        {"typed at the end", 20000, 0, "end"},
        {"deleted across segments", 3000, 6000, ""},
        {"pasted 10 KB", 100, 0, std::string(10000, 'p')},
        {"replaced with characters of four bytes", 50, 40, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"deleted all but the first bytes", 10, SIZE_MAX, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::size_t nFrom = line.BoundaryAtOrBefore(std::min(row.nFrom, bytes.size()));
        const std::size_t nTo =
            line.BoundaryAtOrBefore(nFrom + std::min(row.nRemoved, bytes.size() - nFrom));
        bytes.replace(nFrom, nTo - nFrom, row.inserted);
        line.Splice(bytes, nFrom, nTo, nFrom + row.inserted.size());
        ExpectSameLine(line, bytes, font);
    }
}
