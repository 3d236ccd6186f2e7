#include "model/LineIndex.h"

#include "model/LineBreakScan.h"
#include "platform/text/ByteRules.h"

#include <algorithm>
#include <iterator>

namespace {

// The last line of record whose start is at or before nPos (0 for none).
std::size_t LastStartUpTo(const CRecord& record, std::size_t nPos) {
    return nPos >= record.TextLength() ? record.LineCount() : record.LineOf(nPos);
}

} // namespace

void CLineIndex::Build(const CSharedText& text) {
    m_distances.clear();
    m_blocks.clear();
    m_nRecordStarts = 0;
    m_nLength = text.Length();
    AddStartsIn(text, 0, text.Length());
    m_distances.push_back(text.Length());
}

void CLineIndex::GrowFront(const CSharedText& text, std::size_t nFront) {
    if (nFront == 0)
        return;
    // The old top line's start is a start now only if the new text ends a
    // line there, which finding the new text's starts tells.
    m_distances.pop_back();
    m_nLength = text.Length();
    AddStartsIn(text, 0, nFront);
    m_distances.push_back(text.Length());
}

void CLineIndex::Splice(const CSharedText& text, std::size_t nFrom, std::size_t nOldTo,
                        std::size_t nNewTo) {
    const std::string_view bytes = text.View();
    const std::size_t nOldLength = m_nLength;
    // Whether a line starts at a position depends on the bytes on both sides
    // of it: the starts at nFrom ... nTo + 1 are found again; those further
    // down keep their distances, those above move with the change in length.
    const std::size_t nOldLast = std::min(nOldTo + 1, nOldLength);
    const auto first =
        std::lower_bound(m_distances.begin(), m_distances.end(), Distance{nOldLength - nOldLast});
    const auto last = std::upper_bound(first, m_distances.end(), Distance{nOldLength - nFrom});
    const std::deque<Distance> above(last, m_distances.end());
    m_distances.erase(first, m_distances.end());
    m_nLength = bytes.size();
    const std::size_t nNewLast = std::min(nNewTo + 1, bytes.size());
    if (nNewLast > 0 && nNewLast >= nFrom && wirelet::IsLineStart(bytes, nNewLast))
        m_distances.push_back(bytes.size() - nNewLast);
    if (nNewLast >= nFrom + 2)
        AddPlainStarts(text, bytes.substr(nFrom, nNewLast - 1 - nFrom), nFrom);
    if (nFrom > 0 && nFrom < nNewLast && wirelet::IsLineStart(bytes, nFrom))
        m_distances.push_back(bytes.size() - nFrom);
    for (const Distance nDistance : above)
        m_distances.push_back(nDistance + bytes.size() - nOldLength);
    if (nFrom == 0)
        m_distances.push_back(bytes.size());
}

void CLineIndex::AddStartsIn(const CSharedText& text, std::size_t nFrom, std::size_t nTo) {
    // From the back, so that the starts come nearest the end first.
    std::size_t nPos = nTo;
    while (nPos > nFrom) {
        const CSharedText::Run run = text.RunAt(nPos - 1);
        const std::size_t nStart = std::max(run.nStart, nFrom);
        if (run.pRecord)
            AddBlock(*run.pRecord, run.nRecordFrom + (nStart - run.nStart),
                     run.nRecordFrom + (nPos - run.nStart), nStart);
        else
            AddPlainStarts(text, run.plain.substr(nStart - run.nStart, nPos - nStart), nStart);
        nPos = nStart;
    }
}

void CLineIndex::AddPlainStarts(const CSharedText& text, std::string_view bytes, std::size_t nAt) {
    // A line starts after an LF, and after a CR that no LF follows (what
    // follows the last byte may lie beyond bytes, or be the text's end).
    wirelet::ForEachBreakByteBackwards(bytes, 0, bytes.size(), [&](std::size_t nByte) {
        const std::size_t nAfter = nAt + nByte + 1;
        bool bStart = bytes[nByte] == '\n';
        if (!bStart) {
            const bool bAtEnd = nAfter >= text.Length();
            const char chNext = nByte + 1 < bytes.size() ? bytes[nByte + 1]
                                : bAtEnd                 ? '\0'
                                                         : text.CharAt(nAfter);
            bStart = bAtEnd || chNext != '\n';
        }
        if (bStart)
            m_distances.push_back(text.Length() - nAfter);
    });
}

void CLineIndex::AddBlock(const CRecord& record, std::size_t nRecordFrom, std::size_t nRecordTo,
                          std::size_t nAt) {
    // Its starts: after each of its lines' CR LF within the characters kept.
    const std::size_t nFirstLine = record.LineOf(nRecordFrom) + 1;
    const std::size_t nLastLine = LastStartUpTo(record, nRecordTo);
    if (nLastLine < nFirstLine)
        return;
    Block block{record};
    block.nRecordFrom = nRecordFrom;
    block.nRecordTo = nRecordTo;
    block.nEnd = m_nLength - (nAt + (nRecordTo - nRecordFrom));
    block.nFirstLine = nFirstLine;
    block.nStarts = nLastLine - nFirstLine + 1;
    block.nPlainBefore = m_distances.size();
    block.nRecordBefore = m_nRecordStarts;
    m_nRecordStarts += block.nStarts;
    m_blocks.push_back(std::move(block));
}

CLineIndex::Distance CLineIndex::BlockDistance(const Block& block, std::size_t i) const {
    const std::size_t nLine = block.nFirstLine + block.nStarts - 1 - i;
    return block.nEnd + (block.nRecordTo - block.record.LineStart(nLine));
}

std::size_t CLineIndex::BlockStartsNearer(const Block& block, Distance nDistance) const {
    if (nDistance <= block.nEnd)
        return 0;
    const Distance nReach = nDistance - block.nEnd;
    if (nReach > block.nRecordTo)
        return block.nStarts;
    // Starts nearer: those after record position nRecordTo - nReach.
    const std::size_t nAtOrBefore =
        LastStartUpTo(block.record, static_cast<std::size_t>(block.nRecordTo - nReach));
    const std::size_t nLastLine = block.nFirstLine + block.nStarts - 1;
    return nLastLine - std::min(nLastLine, std::max(block.nFirstLine - 1, nAtOrBefore));
}

std::size_t CLineIndex::LineStart(std::size_t nLine) const {
    const std::size_t nFromEnd = LineCount() - 1 - std::min(nLine, LineCount() - 1);
    // The last block with no more than nFromEnd starts nearer the end.
    const auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), nFromEnd,
                                     [](std::size_t n, const Block& block) {
                                         return n < block.nPlainBefore + block.nRecordBefore;
                                     });
    std::size_t nRecordsNearer = 0;
    if (it != m_blocks.begin()) {
        const Block& block = *(it - 1);
        const std::size_t nBefore = block.nPlainBefore + block.nRecordBefore;
        if (nFromEnd < nBefore + block.nStarts)
            return m_nLength - BlockDistance(block, nFromEnd - nBefore);
        nRecordsNearer = block.nRecordBefore + block.nStarts;
    }
    return m_nLength - m_distances[nFromEnd - nRecordsNearer];
}

std::size_t CLineIndex::LineOf(std::size_t nPos) const {
    const Distance nDistance = m_nLength - std::min(nPos, m_nLength);
    // The line's start is the nearest one at or above nPos: the line is the
    // count of starts at distances not below nPos's, less one.
    const auto it = std::lower_bound(m_distances.begin(), m_distances.end(), nDistance);
    const auto nPlain = static_cast<std::size_t>(std::distance(it, m_distances.end()));
    // The first block that reaches as far as nDistance; those before it are
    // all nearer the end.
    const auto block = std::lower_bound(
        m_blocks.begin(), m_blocks.end(), nDistance,
        [this](const Block& b, Distance d) { return BlockDistance(b, b.nStarts - 1) < d; });
    const std::size_t nRecordsNearer =
        block == m_blocks.end() ? m_nRecordStarts
                                : block->nRecordBefore + BlockStartsNearer(*block, nDistance);
    return nPlain + (m_nRecordStarts - nRecordsNearer) - 1;
}
