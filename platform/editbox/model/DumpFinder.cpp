#include "model/DumpFinder.h"

#include "model/ByteFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wirelet {
namespace {

// The longest line a search reads as a line of the format: what is longer
// is no line of it.
constexpr std::size_t kLongestLine = 4 * CRecordFormat::kMostLineBytes + 64;

// The clip's segments as a search walks them: the one last asked for is
// kept, so that the lines of a stretch of plain text between two records
// find it once. Lives only as long as one search of a slice, while the
// clip's runs stay where they are.
class CSegmentCursor {
public:
    explicit CSegmentCursor(const CTextClip& clip) : m_clip(clip) {}

    const CSharedText::Run& At(std::size_t nPos) {
        if (nPos < m_last.nStart || nPos >= m_last.nStart + m_last.nLength)
            m_last = m_clip.SegmentAt(nPos);
        return m_last;
    }

private:
    const CTextClip& m_clip;
    CSharedText::Run m_last;
};

// Reads the plain text of a clip a line at a time, in place where a line
// lies in one run, else from a copy. The end of a line too long to be a
// format's line is looked for up to nStop only, so that a search of a slice
// never reads a long line's gigabyte beyond it.
class CClipLines {
public:
    CClipLines(const CTextClip& clip, CSegmentCursor& segments, std::size_t nStop)
        : m_clip(clip), m_segments(segments), m_nStop(nStop) {}

    // The line that starts at nPos: where it ends (after its LF, or at the
    // clip's end), and its text without CR LF when it ends in CR LF and is
    // short enough to be a format's line.
    std::size_t Read(std::size_t nPos, std::optional<std::string_view>& text) {
        text.reset();
        const std::string_view window = Window(nPos);
        const std::size_t nFeed = window.find('\n');
        if (nFeed == std::string_view::npos)
            return EndOfLongLine(nPos + window.size());
        if (nFeed > 0 && window[nFeed - 1] == '\r')
            text = window.substr(0, nFeed - 1);
        return nPos + nFeed + 1;
    }

private:
    std::string_view Window(std::size_t nPos) {
        const std::size_t nWant = std::min(kLongestLine, m_clip.Length() - nPos);
        const CSharedText::Run& segment = m_segments.At(nPos);
        const CTextClip::Run run =
            segment.pRecord ? m_clip.RunAt(nPos) : CTextClip::Run{segment.nStart, segment.plain};
        const std::string_view inRun = run.bytes.substr(nPos - run.nStart, nWant);
        if (inRun.size() == nWant || inRun.find('\n') != std::string_view::npos)
            return inRun;
        m_copy = m_clip.Bytes(nPos, nPos + nWant);
        return m_copy;
    }

    std::size_t EndOfLongLine(std::size_t nPos) {
        const std::size_t nLookTo = std::min(m_clip.Length(), m_nStop);
        while (nPos < nLookTo) {
            const CTextClip::Run run = m_clip.RunAt(nPos);
            const std::string_view rest = run.bytes.substr(nPos - run.nStart, nLookTo - nPos);
            const auto* pFeed =
                static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
            if (pFeed)
                return nPos + static_cast<std::size_t>(pFeed - rest.data()) + 1;
            nPos += rest.size();
        }
        return m_clip.Length();
    }

    const CTextClip& m_clip;
    CSegmentCursor& m_segments;
    std::size_t m_nStop;
    std::string m_copy;
};

// Where the line holding nPos starts; past it, when that line is too long
// to be a format's line (the clip's end when it runs on past nStop).
std::size_t LineStartAround(const CTextClip& clip, std::size_t nPos, std::size_t nStop) {
    const std::size_t nBack = std::min(nPos, kLongestLine);
    const std::string before = clip.Bytes(nPos - nBack, nPos);
    const std::size_t nFeed = before.rfind('\n');
    if (nFeed != std::string::npos)
        return nPos - nBack + nFeed + 1;
    if (nBack == nPos)
        return 0;
    CSegmentCursor segments(clip);
    CClipLines lines(clip, segments, nStop);
    std::optional<std::string_view> text;
    return lines.Read(nPos, text);
}

// The bytes of a run of lines that follow on from one another, in spans:
// whole lines of a record, shown at clip position nAt on, or one line read
// back from plain text.
class CByteRun {
public:
    explicit CByteRun(const CRecordFormat& format) : m_format(format) {}

    bool Empty() const { return m_nBytes == 0; }

    bool FollowedBy(std::uint64_t nOffset) const {
        return !Empty() && m_nBytes % m_format.LineBytes() == 0 && nOffset == m_nNextOffset;
    }

    void AddRecordLines(const CRecord& record, std::size_t nFirstLine, std::size_t nEndLine,
                        std::size_t nAt) {
        const std::size_t nLineBytes = m_format.LineBytes();
        const std::size_t nFirstByte = nFirstLine * nLineBytes;
        const std::size_t nCount = std::min(record.Count(), nEndLine * nLineBytes) - nFirstByte;
        Add({record.Bytes() + nFirstByte, nCount, record.From() + nFirstByte, nAt, &record,
             nFirstLine, m_nBytes});
    }

    void AddLine(const CRecordFormat::Line& line, std::size_t nAt) {
        m_lineBytes.emplace_back(line.bytes.begin(), line.bytes.begin() + line.nBytes);
        Add({nullptr, line.nBytes, line.nOffset, nAt, nullptr, m_lineBytes.size() - 1, m_nBytes});
    }

    void Clear() {
        m_spans.clear();
        m_lineBytes.clear();
        m_nBytes = 0;
    }

    // The number of bytes that show at nPos or after it.
    std::size_t BytesFrom(std::size_t nPos) const { return m_nBytes - FirstFrom(nPos); }

    // The first or last match whose first byte shows in [nFrom, nTo).
    std::optional<DumpMatch> Find(std::string_view needle, std::size_t nFrom, std::size_t nTo,
                                  bool bForward) {
        const std::size_t nLo = FirstFrom(nFrom);
        const std::size_t nHi = FirstFrom(nTo);
        if (nLo >= nHi)
            return std::nullopt;
        const std::size_t nEnd = std::min(m_nBytes, nHi + needle.size() - 1);
        const auto hit =
            FindInBytes(Bytes().substr(nLo, nEnd - nLo), FindTerms{needle, true, bForward});
        if (!hit)
            return std::nullopt;
        const std::size_t nFirst = nLo + *hit;
        return DumpMatch{Shown(nFirst).first, Shown(nFirst + needle.size() - 1).second};
    }

private:
    struct Span {
        // A record's bytes where they are kept; null for a line read back.
        const unsigned char* pBytes;
        std::size_t nBytes;
        std::uint64_t nOffset;
        // Where the span's first line starts in the clip.
        std::size_t nAt;
        const CRecord* pRecord;
        // The record's line of the span's first byte, or the line read back.
        std::size_t nLine;
        // The run's bytes before this span.
        std::size_t nBefore;
    };

    void Add(Span span) {
        m_nNextOffset = span.nOffset + span.nBytes;
        m_nBytes += span.nBytes;
        m_spans.push_back(span);
        m_joined.clear();
    }

    // The run's bytes: one record's where they are kept, else joined.
    std::string_view Bytes() {
        if (m_spans.size() == 1 && m_spans[0].pBytes)
            return {reinterpret_cast<const char*>(m_spans[0].pBytes), m_nBytes};
        if (m_joined.empty()) {
            for (const Span& span : m_spans) {
                if (span.pBytes)
                    m_joined.append(reinterpret_cast<const char*>(span.pBytes), span.nBytes);
                else
                    m_joined.append(m_lineBytes[span.nLine]);
            }
        }
        return m_joined;
    }

    // Where byte nByte of the run shows in the clip.
    std::pair<std::size_t, std::size_t> Shown(std::size_t nByte) const {
        const auto it =
            std::upper_bound(m_spans.begin(), m_spans.end(), nByte,
                             [](std::size_t n, const Span& span) { return n < span.nBefore; });
        const Span& span = *(it - 1);
        const std::size_t nLineBytes = m_format.LineBytes();
        const std::size_t nWithin = nByte - span.nBefore;
        const std::size_t nLine = nWithin / nLineBytes;
        std::size_t nLineAt = span.nAt;
        if (span.pRecord)
            nLineAt +=
                span.pRecord->LineStart(span.nLine + nLine) - span.pRecord->LineStart(span.nLine);
        const auto shown =
            m_format.ByteSpan(span.nOffset + nLine * nLineBytes, nWithin % nLineBytes);
        return {nLineAt + shown.first, nLineAt + shown.second};
    }

    // The first byte that shows at nPos or after it.
    std::size_t FirstFrom(std::size_t nPos) const {
        // Most runs lie wholly inside the slice searched.
        if (m_nBytes == 0 || nPos <= Shown(0).first)
            return 0;
        if (nPos > Shown(m_nBytes - 1).first)
            return m_nBytes;
        std::size_t nLo = 0;
        std::size_t nHi = m_nBytes;
        while (nLo < nHi) {
            const std::size_t nMid = nLo + (nHi - nLo) / 2;
            if (Shown(nMid).first < nPos)
                nLo = nMid + 1;
            else
                nHi = nMid;
        }
        return nLo;
    }

    const CRecordFormat& m_format;
    std::vector<Span> m_spans;
    std::vector<std::string> m_lineBytes;
    std::size_t m_nBytes = 0;
    std::uint64_t m_nNextOffset = 0;
    std::string m_joined;
};

// The record lines that start at nPos of clip, when a record's line does:
// the record, its first line and the end of the whole lines there.
struct RecordLines {
    const CRecord* pRecord = nullptr;
    std::size_t nFirstLine = 0;
    std::size_t nEndLine = 0;
};

RecordLines RecordLinesAt(CSegmentCursor& segments, std::size_t nPos) {
    const CSharedText::Run& segment = segments.At(nPos);
    if (!segment.pRecord)
        return {};
    const CRecord& record = *segment.pRecord;
    const std::size_t nRecordPos = segment.nRecordFrom + (nPos - segment.nStart);
    const std::size_t nLine = record.LineOf(nRecordPos);
    const std::size_t nSegmentEnd = segment.nRecordFrom + segment.nLength;
    const std::size_t nEndLine =
        nSegmentEnd >= record.TextLength() ? record.LineCount() : record.LineOf(nSegmentEnd);
    if (record.LineStart(nLine) != nRecordPos || nEndLine <= nLine)
        return {};
    return {&record, nLine, nEndLine};
}

} // namespace

std::optional<DumpMatch> FindInDumps(const CTextClip& clip, const CRecordFormat& format,
                                     std::size_t nFrom, std::size_t nTo, std::string_view bytes,
                                     bool bForward) {
    if (bytes.empty() || nFrom >= nTo)
        return std::nullopt;
    CSegmentCursor segments(clip);
    CClipLines lines(clip, segments, nTo);
    CByteRun run(format);
    std::optional<DumpMatch> found;
    // Ends the run of lines read so far; true when the search is over.
    const auto endRun = [&] {
        if (const auto hit = run.Find(bytes, nFrom, nTo, bForward))
            found = hit;
        run.Clear();
        return found && bForward;
    };
    // Past nTo, a record's lines are read only as far as a match that
    // starts before nTo can reach.
    const std::size_t nLinesPast = (bytes.size() + format.LineBytes() - 2) / format.LineBytes() + 1;
    std::size_t nPos = LineStartAround(clip, nFrom, nTo);
    while (nPos < clip.Length()) {
        // Past nTo, lines only complete a match that starts before it.
        const bool bPast = nPos >= nTo;
        if (bPast && (run.Empty() || run.BytesFrom(nTo) + 1 >= bytes.size()))
            break;
        if (const RecordLines record = RecordLinesAt(segments, nPos); record.pRecord) {
            const std::uint64_t nOffset =
                record.pRecord->From() + record.nFirstLine * format.LineBytes();
            if (!run.FollowedBy(nOffset) && (endRun() || bPast))
                return found;
            // As far as nTo, and a match's length beyond.
            const CRecord& r = *record.pRecord;
            const std::size_t nStart = r.LineStart(record.nFirstLine);
            const std::size_t nToInRecord = nStart + (std::max(nTo, nPos) - nPos);
            const std::size_t nEndLine =
                std::min(record.nEndLine,
                         (nToInRecord >= r.TextLength() ? r.LineCount() : r.LineOf(nToInRecord)) +
                             nLinesPast);
            run.AddRecordLines(r, record.nFirstLine, nEndLine, nPos);
            nPos += r.LineStart(nEndLine) - nStart;
            continue;
        }
        std::optional<std::string_view> text;
        const std::size_t nEnd = lines.Read(nPos, text);
        CRecordFormat::Line line;
        const bool bLine = text && format.ReadLine(*text, line);
        if ((!bLine || !run.FollowedBy(line.nOffset)) && (endRun() || bPast))
            return found;
        if (bLine)
            run.AddLine(line, nPos);
        nPos = nEnd;
    }
    endRun();
    return found;
}

} // namespace wirelet
