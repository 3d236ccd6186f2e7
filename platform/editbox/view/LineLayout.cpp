/*
 * Lays out one line of UTF-8 text and converts between byte offsets and x positions for drawing,
 * hit testing and caret movement. The line is kept as adjoining segments, each with its UTF-16
 * text and a table from units back to bytes, so that a long line needs layouts only where it is
 * used. The constructor and Splice decode segments, Measure then places them, and LayoutOf builds
 * a segment's QTextLayout on first use. Queries pick a segment, work in its units and map the
 * result back through byteOf. A change to the preedit text must drop the cached layouts, since
 * LayoutOf returns an existing one as it is.
 */
#include "view/LineLayout.h"

#include "model/ReaderText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Lines longer than this are laid out in segments of about this many bytes.
constexpr std::size_t kSegmentBytes = 4096;

// Where the segment that starts at nFrom ends: about kSegmentBytes on, never
// inside a UTF-8 sequence.
std::size_t SegmentEnd(std::string_view bytes, std::size_t nFrom) {
    if (bytes.size() - nFrom <= kSegmentBytes)
        return bytes.size();
    std::size_t nTo = nFrom + kSegmentBytes;
    // Steps back to the start of a sequence: if a three-byte character starts at 4095, a segment
    // from 0 ends at 4095 instead of 4096. Stopping at nFrom + 1 keeps a long run of stray
    // continuation bytes from giving an empty segment, which would stall the callers' loops.
    while (nTo > nFrom + 1 && wirelet::IsContinuationByte(bytes[nTo]))
        --nTo;
    return nTo;
}

} // namespace

CLineLayout::CLineLayout(std::string_view bytes, const QFont& font)
    : m_font(font), m_nLength(bytes.size()) {
    std::size_t nFrom = 0;
    // The body runs once even for an empty line, so there is always a segment for the lookups to
    // fall back on.
    do {
        m_segments.push_back(Decode(bytes, nFrom, SegmentEnd(bytes, nFrom)));
        nFrom = m_segments.back().nTo;
    } while (nFrom < bytes.size());
    Measure();
}

// Builds the text together with byteOf, which holds the starting byte of each UTF-16 unit and,
// last, the segment's end. A four-byte character at byte 0 takes two units and gives {0, 0, 4};
// the end entry lets a position after the last character be mapped too.
CLineLayout::Segment CLineLayout::Decode(std::string_view bytes, std::size_t nFrom,
                                         std::size_t nTo) {
    Segment segment;
    segment.nFrom = nFrom;
    segment.nTo = nTo;
    segment.text.reserve(static_cast<qsizetype>(nTo - nFrom));
    // A line holds no line break, so its reader text is what it shows.
    for (std::size_t i = nFrom; i < nTo;) {
        const wirelet::ReaderChar ch = wirelet::ReaderCharAt(bytes.substr(0, nTo), i);
        if (ch.nUnits == 2) {
            segment.text.append(QChar(wirelet::HighSurrogate(ch.cp)));
            segment.text.append(QChar(wirelet::LowSurrogate(ch.cp)));
        } else {
            segment.text.append(QChar(static_cast<char16_t>(ch.cp)));
        }
        segment.byteOf.insert(segment.byteOf.end(), ch.nUnits, i);
        i += ch.nBytes;
    }
    segment.byteOf.push_back(nTo);
    return segment;
}

void CLineLayout::Measure() {
    m_width = 0;
    if (m_segments.size() == 1) {
        // A line of one segment is measured by its layout, which draws it.
        m_width = m_segments[0].width = LayoutOf(m_segments[0]).lineAt(0).naturalTextWidth();
        return;
    }
    // Segments of a long line are only measured (each once); each gets a
    // layout when it is drawn or hit.
    const QFontMetricsF metrics(m_font);
    for (Segment& segment : m_segments) {
        // A negative width marks a segment not yet measured. After a Splice, the untouched
        // segments keep their widths and only their x is summed again.
        if (segment.width < 0)
            segment.width = metrics.horizontalAdvance(segment.text);
        segment.x = m_width;
        m_width += segment.width;
    }
}

// Bytes nFrom to nOldTo of the old line have become nFrom to nNewTo of the new one, and bytes is
// the whole line after the change.
void CLineLayout::Splice(std::string_view bytes, std::size_t nFrom, std::size_t nOldTo,
                         std::size_t nNewTo) {
    // The segments that hold the changed bytes are decoded again; those after
    // them only move.
    const auto byEnd = [](const Segment& segment, std::size_t n) { return segment.nTo < n; };
    // Looks for the first segment that ends after nFrom. With segments ending at 4096 and 8192, an
    // insertion at 4096 goes to the second; one at 8192, the line's end, finds none and falls back
    // to the last.
    auto first = std::lower_bound(m_segments.begin(), m_segments.end(), nFrom + 1, byEnd);
    if (first == m_segments.end())
        --first;
    auto last = std::lower_bound(first, m_segments.end(), std::max(nOldTo, nFrom + 1), byEnd);
    if (last == m_segments.end())
        --last;
    const std::size_t nStart = first->nFrom;
    // The end of the decoded stretch, in new offsets. If bytes 5000 to 5010 become 5000 to 5030 in
    // a segment ending at 8192, the stretch now ends at 8212. Subtracting first cannot wrap, as
    // last ends at or after nOldTo.
    const std::size_t nEnd = last->nTo - nOldTo + nNewTo;
    std::vector<Segment> fresh;
    // Testing fresh.empty() lets an emptied stretch still yield one empty segment, which is needed
    // when it was the whole line.
    for (std::size_t nPos = nStart; nPos < nEnd || fresh.empty();) {
        fresh.push_back(Decode(bytes, nPos, SegmentEnd(bytes.substr(0, nEnd), nPos)));
        fresh.back().width = -1;
        nPos = fresh.back().nTo;
        if (nPos == nEnd)
            break;
    }
    for (auto it = last + 1; it != m_segments.end(); ++it) {
        it->nFrom = it->nFrom - nOldTo + nNewTo;
        it->nTo = it->nTo - nOldTo + nNewTo;
        for (std::size_t& nByte : it->byteOf)
            nByte = nByte - nOldTo + nNewTo;
    }
    // Kept as an index because erase invalidates the iterators.
    const auto nFirst = first - m_segments.begin();
    m_segments.erase(first, last + 1);
    // An emptied stretch between other segments leaves no segment behind.
    if (fresh.size() == 1 && fresh[0].nFrom == fresh[0].nTo && !m_segments.empty())
        fresh.clear();
    m_segments.insert(m_segments.begin() + nFirst, std::make_move_iterator(fresh.begin()),
                      std::make_move_iterator(fresh.end()));
    m_nLength = bytes.size();
    Measure();
}

// Builds the layout on the first request and caches it, even though the line is const. The huge
// line width and NoWrap keep the segment on a single line, which is why callers can use lineAt(0).
QTextLayout& CLineLayout::LayoutOf(const Segment& segment) const {
    if (!segment.layout) {
        segment.layout = std::make_unique<QTextLayout>(segment.text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(80);
        segment.layout->setTextOption(option);
        if (!m_preedit.isEmpty() && m_nPreeditByte >= segment.nFrom &&
            m_nPreeditByte <= segment.nTo)
            segment.layout->setPreeditArea(UnitOf(segment, m_nPreeditByte), m_preedit);
        segment.layout->beginLayout();
        QTextLine line = segment.layout->createLine();
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
        segment.layout->endLayout();
    }
    return *segment.layout;
}

// Gives the first unit that starts at or after nByte. With byteOf {0, 0, 4}, byte 0 gives unit 0,
// the high surrogate, and byte 4 gives 2, the end.
int CLineLayout::UnitOf(const Segment& segment, std::size_t nByte) {
    const auto it = std::lower_bound(segment.byteOf.begin(), segment.byteOf.end(), nByte);
    return static_cast<int>(it - segment.byteOf.begin());
}

// A byte on the border of two segments belongs to the later one; the line's end belongs to the
// last.
const CLineLayout::Segment& CLineLayout::SegmentOfByte(std::size_t nByte) const {
    const auto it =
        std::upper_bound(m_segments.begin(), m_segments.end(), nByte,
                         [](std::size_t n, const Segment& segment) { return n < segment.nTo; });
    return it == m_segments.end() ? m_segments.back() : *it;
}

const CLineLayout::Segment& CLineLayout::SegmentOfX(qreal x) const {
    const auto it = std::upper_bound(
        m_segments.begin(), m_segments.end(), x,
        [](qreal xAt, const Segment& segment) { return xAt < segment.x + segment.width; });
    return it == m_segments.end() ? m_segments.back() : *it;
}

qreal CLineLayout::XOf(std::size_t nByte) const {
    const Segment& segment = SegmentOfByte(nByte);
    int nUnit = UnitOf(segment, nByte);
    // At the preedit position the caret goes after the text being composed, not before it.
    if (!m_preedit.isEmpty() && nByte == m_nPreeditByte)
        nUnit += static_cast<int>(m_preedit.size());
    return segment.x + LayoutOf(segment).lineAt(0).cursorToX(nUnit);
}

std::size_t CLineLayout::ByteAt(qreal x) const {
    const Segment& segment = SegmentOfX(x);
    const int nUnit = LayoutOf(segment).lineAt(0).xToCursor(x - segment.x);
    // The clamp keeps the index inside byteOf, since preedit text adds cursor positions to the
    // layout that have no entry there.
    return segment.byteOf[static_cast<std::size_t>(
        std::clamp(nUnit, 0, static_cast<int>(segment.byteOf.size()) - 1))];
}

std::size_t CLineLayout::NextBoundary(std::size_t nByte) const {
    if (nByte >= m_nLength)
        return m_nLength;
    const Segment& segment = SegmentOfByte(nByte);
    const int nUnit = UnitOf(segment, nByte);
    const int nNext = LayoutOf(segment).nextCursorPosition(nUnit);
    // Taking at least nUnit + 1 moves the caret on even where the layout offers no further
    // position.
    return segment.byteOf[static_cast<std::size_t>(std::max(nNext, nUnit + 1))];
}

std::size_t CLineLayout::PreviousBoundary(std::size_t nByte) const {
    if (nByte == 0)
        return 0;
    // Looks up the byte before, because a border belongs to the later segment: from 4096 the
    // search must go back through the segment that ends there.
    const Segment& segment = SegmentOfByte(nByte - 1);
    const int nUnit = UnitOf(segment, nByte);
    const int nPrevious = LayoutOf(segment).previousCursorPosition(nUnit);
    return segment.byteOf[static_cast<std::size_t>(std::min(nPrevious, nUnit - 1))];
}

std::size_t CLineLayout::BoundaryAtOrBefore(std::size_t nByte) const {
    if (nByte >= m_nLength)
        return m_nLength;
    const Segment& segment = SegmentOfByte(nByte);
    // Unlike UnitOf, this takes the last unit starting at or before nByte. With {0, 0, 4}, byte 2
    // gives unit 1, a low surrogate; the layout refuses that as a cursor position, and the step
    // back gives unit 0.
    const auto it = std::upper_bound(segment.byteOf.begin(), segment.byteOf.end(), nByte);
    int nUnit = static_cast<int>(it - segment.byteOf.begin()) - 1;
    const QTextLayout& layout = LayoutOf(segment);
    if (!layout.isValidCursorPosition(nUnit))
        nUnit = layout.previousCursorPosition(nUnit);
    return segment.byteOf[static_cast<std::size_t>(std::max(nUnit, 0))];
}

QString CLineLayout::TextOf(std::size_t nFrom, std::size_t nTo) const {
    QString text;
    for (const Segment& segment : m_segments) {
        if (segment.nTo <= nFrom || segment.nFrom >= nTo)
            continue;
        const int nStart = UnitOf(segment, std::max(nFrom, segment.nFrom));
        const int nEnd = UnitOf(segment, std::min(nTo, segment.nTo));
        text += segment.text.mid(nStart, nEnd - nStart);
    }
    return text;
}

// For a character outside the BMP this is only its high surrogate; at or past the line's end it is
// a null QChar.
QChar CLineLayout::CharAt(std::size_t nByte) const {
    if (nByte >= m_nLength)
        return QChar();
    const Segment& segment = SegmentOfByte(nByte);
    return segment.text.at(UnitOf(segment, nByte));
}

void CLineLayout::SetPreedit(std::size_t nByte, const QString& text) {
    m_nPreeditByte = nByte;
    m_preedit = text;
    // The preedit text is set when a layout is built, so the old layouts are dropped. A line of
    // one segment takes its width from its layout and is measured again at once.
    for (Segment& segment : m_segments)
        segment.layout.reset();
    if (m_segments.size() == 1)
        m_width = m_segments[0].width = LayoutOf(m_segments[0]).lineAt(0).naturalTextWidth();
}

void CLineLayout::Draw(QPainter& painter, QPointF origin, qreal xFrom, qreal xTo,
                       std::size_t nSelFrom, std::size_t nSelTo, const Colors& colors) const {
    painter.setPen(colors.text);
    for (const Segment& segment : m_segments) {
        // Segments outside the visible strip are skipped before LayoutOf is called, so drawing
        // part of a long line lays out only that part.
        if (segment.x + segment.width < xFrom || segment.x > xTo)
            continue;
        QList<QTextLayout::FormatRange> selections;
        if (nSelFrom < segment.nTo && nSelTo > segment.nFrom) {
            QTextLayout::FormatRange range;
            // The selection is cut to each segment: 4000 to 5000 across a border at 4096 is drawn
            // as 4000 to 4096 and 4096 to 5000.
            range.start = UnitOf(segment, std::max(nSelFrom, segment.nFrom));
            range.length = UnitOf(segment, std::min(nSelTo, segment.nTo)) - range.start;
            range.format.setBackground(colors.highlight);
            range.format.setForeground(colors.highlightedText);
            selections.append(range);
        }
        LayoutOf(segment).draw(&painter, origin + QPointF(segment.x, 0), selections);
    }
}

// Marks count as word characters, so a combining accent does not split its word. So does
// everything above 0xFFFF, emoji included.
CharKind CLineLayout::KindOf(char32_t cp) {
    if (QChar::isLetterOrNumber(cp) || cp == U'_' || QChar::isMark(cp) || cp > 0xFFFF)
        return CharKind::Word;
    return QChar::isSpace(cp) ? CharKind::Space : CharKind::Other;
}
