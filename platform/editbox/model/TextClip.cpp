/*
 * Holds a piece of text as a list of stretches, each lying in a shared chunk or in the clip's own
 * hold on the base text. Reads turn a clip position into a stretch through m_starts, then into a
 * position of the text that stretch lies in. A short clip with base bytes becomes a single chunk
 * and lets go of the base. Long clips keep their stretches, and StretchesOn restates them for
 * another base when clips are joined.
 */
#include "model/TextClip.h"

#include <algorithm>
#include <iterator>

namespace {

// A clip up to this long copies its bytes: a copy of a megabyte takes well
// under a millisecond.
constexpr std::size_t kCopiedBytes = 1024 * 1024;
// A record's text is read a page of this many lines at a time.
constexpr std::size_t kPageLines = 4096;

} // namespace

CTextClip::CTextClip(const CSharedText& base, std::vector<Stretch> stretches)
    : m_stretches(std::move(stretches)) {
    for (const Stretch& stretch : m_stretches) {
        m_starts.push_back(m_nLength);
        m_nLength += stretch.nLength;
    }
    const bool bOfBase = std::any_of(m_stretches.begin(), m_stretches.end(),
                                     [](const Stretch& stretch) { return !stretch.pChunk; });
    // With chunks only, m_base stays empty, since Source takes each stretch's text from its chunk.
    if (!bOfBase)
        return;
    m_base = base.Part(0, base.Length());
    if (m_nLength <= kCopiedBytes) {
        const std::string bytes = Bytes(0, m_nLength);
        // Bytes reads through the old stretches, m_starts and m_base, so they are replaced only
        // after it. m_nLength stays right because the new stretch is as long as the old ones
        // together.
        m_base = CSharedText();
        m_stretches = {{std::make_shared<const CTextChunk>(bytes), 0, bytes.size()}};
        m_starts = {0};
    }
}

CTextClip CTextClip::Joined(const CTextClip& front, const CTextClip& back,
                            const CSharedText& base) {
    // A short result becomes one chunk, so repeated small joins don't lengthen the list of
    // stretches. No stretch lies in base then.
    if (front.Length() + back.Length() <= kCopiedBytes) {
        const std::string bytes = front.Bytes(0, front.Length()) + back.Bytes(0, back.Length());
        return CTextClip(base, {{std::make_shared<const CTextChunk>(bytes), 0, bytes.size()}});
    }
    std::vector<Stretch> stretches = front.StretchesOn(base);
    const std::vector<Stretch> backStretches = back.StretchesOn(base);
    stretches.insert(stretches.end(), backStretches.begin(), backStretches.end());
    return CTextClip(base, std::move(stretches));
}

const CSharedText& CTextClip::Source(std::size_t nStretch) const {
    const Stretch& stretch = m_stretches[nStretch];
    return stretch.pChunk ? stretch.pChunk->Text() : m_base;
}

std::size_t CTextClip::StretchAt(std::size_t nPos) const {
    // The last start at or before nPos counts: with starts {0, 10, 25}, position 9 gives 0 and 10
    // gives 1. An empty stretch shares its start with the next and is passed over. There must be
    // at least one stretch, or the subtraction wraps.
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), nPos);
    return static_cast<std::size_t>(std::distance(m_starts.begin(), it)) - 1;
}

CSharedText::Run CTextClip::SegmentAt(std::size_t nPos) const {
    const std::size_t i = StretchAt(nPos);
    const Stretch& stretch = m_stretches[i];
    // The run comes in the source's positions and may reach beyond the stretch. For a stretch from
    // 100 of length 50 that starts at 20 in the clip, a run [90, 120) is cut to [100, 120) and
    // returned as start 20, length 20.
    CSharedText::Run run = Source(i).RunAt(stretch.nFrom + (nPos - m_starts[i]));
    // Cut to the stretch, in the clip's positions.
    const std::size_t nFrom = std::max(run.nStart, stretch.nFrom);
    const std::size_t nTo = std::min(run.nStart + run.nLength, stretch.nFrom + stretch.nLength);
    if (run.pRecord)
        run.nRecordFrom += nFrom - run.nStart;
    else
        run.plain = run.plain.substr(nFrom - run.nStart, nTo - nFrom);
    run.nStart = m_starts[i] + (nFrom - stretch.nFrom);
    run.nLength = nTo - nFrom;
    return run;
}

CTextClip::Run CTextClip::RunAt(std::size_t nPos) const {
    const CSharedText::Run segment = SegmentAt(nPos);
    if (!segment.pRecord)
        return {segment.nStart, segment.plain};
    // The page of lines that holds nPos, as far as the segment reaches.
    const CRecord& record = *segment.pRecord;
    const std::size_t nRecordPos = segment.nRecordFrom + (nPos - segment.nStart);
    const std::size_t nFirstLine = record.LineOf(nRecordPos) / kPageLines * kPageLines;
    const std::size_t nEndLine = std::min(record.LineCount(), nFirstLine + kPageLines);
    const std::size_t nFrom = std::max(record.LineStart(nFirstLine), segment.nRecordFrom);
    const std::size_t nTo =
        std::min(record.LineStart(nEndLine), segment.nRecordFrom + segment.nLength);
    // The one page buffer is overwritten here although the method is const, so calls on the same
    // clip must not overlap.
    m_page.clear();
    record.AppendText(nFrom, nTo, m_page);
    return {segment.nStart + (nFrom - segment.nRecordFrom), m_page};
}

std::string CTextClip::Bytes(std::size_t nFrom, std::size_t nTo) const {
    return wirelet::CopySpanText(
        nFrom, nTo, m_nLength, m_stretches.size(),
        [&](std::size_t nPos) { return StretchAt(nPos); },
        [&](std::size_t i) {
            const Stretch& stretch = m_stretches[i];
            return wirelet::TextSpan{m_starts[i], &Source(i), stretch.nFrom, stretch.nLength};
        });
}

char CTextClip::ByteAt(std::size_t nPos) const {
    const std::size_t i = StretchAt(nPos);
    return Source(i).CharAt(m_stretches[i].nFrom + (nPos - m_starts[i]));
}

std::vector<CTextClip::Stretch> CTextClip::StretchesOn(const CSharedText& base) const {
    // A result of 0 or more is how far the old base's bytes have moved in the new one: with 40, a
    // stretch from 100 now starts at 140. A negative result means the positions can't be carried
    // over.
    const long long nFront = base.FrontSince(m_base);
    std::vector<Stretch> stretches = m_stretches;
    m_ownChunks.resize(m_stretches.size());
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        Stretch& stretch = stretches[i];
        if (stretch.pChunk)
            continue;
        if (nFront >= 0) {
            stretch.nFrom += static_cast<std::size_t>(nFront);
            continue;
        }
        // The stretch's bytes get a chunk of their own, kept by index so that later calls share it
        // instead of making another.
        if (!m_ownChunks[i])
            m_ownChunks[i] = std::make_shared<const CTextChunk>(
                m_base.Part(stretch.nFrom, stretch.nFrom + stretch.nLength));
        stretch = {m_ownChunks[i], 0, stretch.nLength};
    }
    return stretches;
}
