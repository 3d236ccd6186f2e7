/*
 * Reads a log through CSharedText, whose runs hold either plain characters or a stretch of a
 * record. Counting goes run by run and asks records for their line starts, while TextBetween makes
 * real text for a given range. Comparing and reading in parts call it repeatedly, so that one
 * string need not hold a long log.
 */
#include "bench/support/LogText.h"

#include <algorithm>

namespace {

constexpr std::string_view kEntryStart = "Time:";
constexpr std::size_t kComparePart = std::size_t{16} << 20;
constexpr std::size_t kHeadSize = 1024;

std::size_t PlainBreaks(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Where the last entry that starts in plain run at or before nAtMost
// starts, or npos.
std::size_t LastEntryStart(const CSharedText::Run& run, std::size_t nAtMost) {
    // nAtMost must not lie before the run's start, or the subtraction wraps. The check for 0 stops
    // nAt - 1 from wrapping to npos, which would restart the search at the run's end.
    for (std::size_t nAt = run.plain.rfind(kEntryStart, nAtMost - run.nStart);
         nAt != std::string_view::npos;
         nAt = nAt == 0 ? std::string_view::npos : run.plain.rfind(kEntryStart, nAt - 1)) {
        // The word counts at the start of a line, not inside one. At the first character of a
        // later run it is passed over, as the character before it is outside this run.
        if (nAt > 0 ? run.plain[nAt - 1] == '\n' : run.nStart == 0)
            return run.nStart + nAt;
    }
    return std::string_view::npos;
}

} // namespace

std::string TextBetween(const CSharedText& text, std::size_t nFrom, std::size_t nTo) {
    std::string part;
    text.AppendText(nFrom, nTo, part);
    return part;
}

std::string LogHead(const CString& log) {
    return TextBetween(log.Share(), 0, std::min(log.GetLength(), kHeadSize));
}

CTextCounts CountText(const CSharedText& text, std::size_t nFrom, std::size_t nTo) {
    CTextCounts counts;
    for (std::size_t nPos = nFrom; nPos < nTo;) {
        const CSharedText::Run run = text.RunAt(nPos);
        const std::size_t nEnd = std::min(nTo, run.nStart + run.nLength);
        // A run may begin before nPos. For the range [100, 250) and a run of 100 characters from
        // 80, nSkip is 20 and nEnd 180, so the run's characters 20 to 99 are counted and the next
        // turn starts at 180.
        const std::size_t nSkip = nPos - run.nStart;
        counts.nBreaks += run.pRecord
                              ? run.pRecord->LineStartsIn(run.nRecordFrom + nSkip,
                                                          run.nRecordFrom + (nEnd - run.nStart))
                              : PlainBreaks(run.plain.substr(nSkip, nEnd - nPos));
        nPos = nEnd;
    }
    // Every line break of the log is CR LF.
    counts.nShown = (nTo - nFrom) - counts.nBreaks;
    return counts;
}

bool SameText(const CString& a, const CString& b) {
    if (a.GetLength() != b.GetLength())
        return false;
    const CSharedText textA = a.Share();
    const CSharedText textB = b.Share();
    for (std::size_t nAt = 0; nAt < textA.Length(); nAt += kComparePart) {
        const std::size_t nTo = std::min(textA.Length(), nAt + kComparePart);
        if (TextBetween(textA, nAt, nTo) != TextBetween(textB, nAt, nTo))
            return false;
    }
    return true;
}

bool ReadLogParts(const CString& log, std::size_t nPartSize,
                  const std::function<bool(std::string_view)>& read) {
    const CSharedText text = log.Share();
    std::size_t nEnd = text.Length();
    bool bGoOn = true;
    while (nEnd > 0 && bGoOn) {
        // Stays 0 when no entry start is far enough back; the whole rest then goes out as one
        // part.
        std::size_t nCut = 0;
        // Back from the end, run by run, to an entry's start far enough away.
        for (std::size_t nPos = nEnd; nPos > 0;) {
            const CSharedText::Run run = text.RunAt(nPos - 1);
            // This also keeps nEnd - nPartSize from falling before the run. With nEnd 10000 and
            // parts of 4000, the cut is at or before 6000; a cut at 5800 hands out [5800, 10000)
            // and makes 5800 the next end.
            if (!run.pRecord && run.nStart + nPartSize <= nEnd) {
                const std::size_t nStart = LastEntryStart(run, nEnd - nPartSize);
                if (nStart != std::string_view::npos) {
                    nCut = nStart;
                    break;
                }
            }
            nPos = run.nStart;
        }
        bGoOn = read(TextBetween(text, nCut, nEnd));
        nEnd = nCut;
    }
    // An empty log gives true without a call of read.
    return bGoOn;
}
