#include "model/DumpFinder.h"

#include "model/ByteFinder.h"
#include "model/DumpLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wirelet {
namespace {

// A line of the clip: where it starts and ends (after its line feed, or at
// the clip's end), and its text without CR LF when it ends in CR LF and is
// no longer than a dump line. A line too long to be a dump line that runs on
// past where the reading stops ends at the clip's end: what follows it is
// not read.
struct ClipLine {
    std::size_t nStart = 0;
    std::size_t nEnd = 0;
    std::optional<std::string_view> text;
};

// Reads a clip line by line from a line's start, in place where a line lies
// in one run, else from a copy. The end of a line too long to be a dump line
// is looked for up to nStop only, so that a search of a slice never reads a
// long line's gigabyte beyond it.
class CClipLines {
public:
    CClipLines(const CTextClip& clip, std::size_t nPos, std::size_t nStop)
        : m_clip(clip), m_nPos(nPos), m_nStop(nStop) {}

    bool Next(ClipLine& line) {
        const std::size_t nLength = m_clip.Length();
        if (m_nPos >= nLength)
            return false;
        line.nStart = m_nPos;
        line.text.reset();
        const std::string_view window = Window();
        const std::size_t nFeed = window.find('\n');
        if (nFeed == std::string_view::npos) {
            m_nPos = EndOfLongLine(m_nPos + window.size());
        } else {
            m_nPos += nFeed + 1;
            if (nFeed > 0 && window[nFeed - 1] == '\r')
                line.text = window.substr(0, nFeed - 1);
        }
        line.nEnd = m_nPos;
        return true;
    }

private:
    // The bytes from m_nPos on, as far as the longest dump line reaches.
    std::string_view Window() {
        const std::size_t nWant = std::min(kLongestDumpLine, m_clip.Length() - m_nPos);
        if (m_nPos < m_run.nStart || m_nPos >= m_run.nStart + m_run.bytes.size())
            m_run = m_clip.RunAt(m_nPos);
        const std::string_view inRun = m_run.bytes.substr(m_nPos - m_run.nStart, nWant);
        if (inRun.size() == nWant || inRun.find('\n') != std::string_view::npos)
            return inRun;
        m_copy = m_clip.Bytes(m_nPos, m_nPos + nWant);
        return m_copy;
    }

    // Where a line too long to be a dump line ends, looking from nPos.
    std::size_t EndOfLongLine(std::size_t nPos) {
        const std::size_t nLength = m_clip.Length();
        const std::size_t nLookTo = std::min(nLength, m_nStop);
        while (nPos < nLookTo) {
            const CTextClip::Run run = m_clip.RunAt(nPos);
            const std::string_view rest = run.bytes.substr(nPos - run.nStart, nLookTo - nPos);
            const auto* pFeed =
                static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
            if (pFeed)
                return nPos + static_cast<std::size_t>(pFeed - rest.data()) + 1;
            nPos += rest.size();
        }
        return nLength;
    }

    const CTextClip& m_clip;
    std::size_t m_nPos;
    std::size_t m_nStop;
    CTextClip::Run m_run;
    std::string m_copy;
};

// Where the line holding nPos starts; past it, when that line is too long
// to be a dump line (the clip's end when it runs on past nStop).
std::size_t DumpLineStartAround(const CTextClip& clip, std::size_t nPos, std::size_t nStop) {
    const std::size_t nBack = std::min(nPos, kLongestDumpLine);
    const std::string before = clip.Bytes(nPos - nBack, nPos);
    const std::size_t nFeed = before.rfind('\n');
    if (nFeed != std::string::npos)
        return nPos - nBack + nFeed + 1;
    if (nBack == nPos)
        return 0;
    CClipLines lines(clip, nPos, nStop);
    ClipLine line;
    return lines.Next(line) ? line.nEnd : nPos;
}

// The bytes of a run of dump lines that follow on from one another, and
// where each line's first hex pair is in the clip.
class CDumpRun {
public:
    // Room for the bytes that nText bytes of dump show, at most.
    explicit CDumpRun(std::size_t nText) {
        m_pairs.reserve(nText / kFullDumpLine + 1);
        m_bytes.reserve(m_pairs.capacity() * kDumpLineBytes);
    }

    bool Empty() const { return m_bytes.empty(); }

    bool FollowedBy(const DumpLine& line) const {
        return !Empty() && m_bytes.size() % kDumpLineBytes == 0 &&
               std::uint64_t{line.nOffset} == std::uint64_t{m_nLastOffset} + kDumpLineBytes;
    }

    void Add(const DumpLine& line, std::size_t nLineStart) {
        m_bytes.append(reinterpret_cast<const char*>(line.bytes.data()), line.nBytes);
        m_pairs.push_back(nLineStart + line.nFirstPair);
        m_nLastOffset = line.nOffset;
    }

    void Clear() {
        m_bytes.clear();
        m_pairs.clear();
    }

    // The number of bytes whose pair starts at nPos or after it.
    std::size_t BytesFrom(std::size_t nPos) const { return m_bytes.size() - FirstFrom(nPos); }

    // The first or last match whose first pair starts in [nFrom, nTo).
    std::optional<DumpMatch> Find(std::string_view needle, std::size_t nFrom, std::size_t nTo,
                                  bool bForward) const {
        const std::size_t nLo = FirstFrom(nFrom);
        const std::size_t nHi = FirstFrom(nTo);
        if (nLo >= nHi)
            return std::nullopt;
        const std::size_t nEnd = std::min(m_bytes.size(), nHi + needle.size() - 1);
        const auto hit = FindInBytes(std::string_view(m_bytes).substr(nLo, nEnd - nLo),
                                     FindTerms{needle, true, bForward});
        if (!hit)
            return std::nullopt;
        const std::size_t nFirst = nLo + *hit;
        return DumpMatch{PairOf(nFirst), PairOf(nFirst + needle.size() - 1) + 2};
    }

private:
    std::size_t PairOf(std::size_t nByte) const {
        return m_pairs[nByte / kDumpLineBytes] + 3 * (nByte % kDumpLineBytes);
    }

    // The first byte whose pair starts at nPos or after it.
    std::size_t FirstFrom(std::size_t nPos) const {
        std::size_t nLo = 0;
        std::size_t nHi = m_bytes.size();
        while (nLo < nHi) {
            const std::size_t nMid = nLo + (nHi - nLo) / 2;
            if (PairOf(nMid) < nPos)
                nLo = nMid + 1;
            else
                nHi = nMid;
        }
        return nLo;
    }

    std::string m_bytes;
    std::vector<std::size_t> m_pairs;
    std::uint32_t m_nLastOffset = 0;
};

} // namespace

std::optional<DumpMatch> FindInDumps(const CTextClip& clip, std::size_t nFrom, std::size_t nTo,
                                     std::string_view bytes, bool bForward) {
    if (bytes.empty() || nFrom >= nTo)
        return std::nullopt;
    CClipLines lines(clip, DumpLineStartAround(clip, nFrom, nTo), nTo);
    CDumpRun run(nTo - nFrom);
    std::optional<DumpMatch> found;
    // Ends the run of lines read so far; true when the search is over.
    const auto endRun = [&] {
        if (const auto hit = run.Find(bytes, nFrom, nTo, bForward))
            found = hit;
        run.Clear();
        return found && bForward;
    };
    ClipLine line;
    while (lines.Next(line)) {
        // Past nTo, lines only complete a match that starts before it.
        const bool bPast = line.nStart >= nTo;
        if (bPast && (run.Empty() || run.BytesFrom(nTo) + 1 >= bytes.size()))
            break;
        const auto dump = line.text ? ReadDumpLine(*line.text) : std::nullopt;
        if (!dump || !run.FollowedBy(*dump)) {
            if (endRun() || bPast)
                return found;
        }
        if (dump)
            run.Add(*dump, line.nStart);
    }
    endRun();
    return found;
}

} // namespace wirelet
