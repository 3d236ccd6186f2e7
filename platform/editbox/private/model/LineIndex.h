#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CLineIndex: where each line of a text starts, kept as distances from the
// text's end. Text put in front of the indexed text leaves every distance as
// it was, so the index of a log that grows at its top grows at its back, in
// time proportional to the new text only.
//
// A line ends at CR LF, at a CR alone or at an LF alone; the text after the
// last break is a line too, even when empty. The starts in plain bytes are
// kept one by one; those in a record's text (after each of its lines) are
// not kept at all: a record is kept once, and its starts follow from its
// format's arithmetic, so a log of reads costs the index a few entries a
// read whatever their size.

#include "platform/text/Record.h"
#include "platform/text/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

class CLineIndex {
public:
    // Indexes text from scratch.
    void Build(const CSharedText& text);
    // text is the indexed text with nFront characters put in front of it.
    void GrowFront(const CSharedText& text, std::size_t nFront);
    // text, without records, is the indexed text with its bytes [nFrom,
    // nOldTo) replaced by the bytes now at [nFrom, nNewTo).
    void Splice(const CSharedText& text, std::size_t nFrom, std::size_t nOldTo, std::size_t nNewTo);

    // A line's start in plain bytes, as its distance from the text's end.
    using Distance = std::uint64_t;

    std::size_t LineCount() const { return m_distances.size() + m_nRecordStarts; }
    // The position of line nLine's first byte; line 0 is the top one.
    std::size_t LineStart(std::size_t nLine) const;
    // The line that holds position nPos (a position on a line break, or at
    // the end, belongs to the line the break ends).
    std::size_t LineOf(std::size_t nPos) const;

private:
    // The starts after the lines of a record's text, or of characters
    // [nRecordFrom, nRecordTo) of it.
    struct Block {
        CRecord record;
        std::size_t nRecordFrom = 0;
        std::size_t nRecordTo = 0;
        // The distance of the end of that text from the text's end.
        Distance nEnd = 0;
        // Its starts' lines in the record, [nFirstLine, nFirstLine + nStarts).
        std::size_t nFirstLine = 0;
        std::size_t nStarts = 0;
        // Starts nearer the text's end than every one of its own: in plain
        // bytes, and in records.
        std::size_t nPlainBefore = 0;
        std::size_t nRecordBefore = 0;
    };

    // The distance of start i (from the block's nearest the end) of block.
    Distance BlockDistance(const Block& block, std::size_t i) const;
    // How many of block's starts are nearer the end than nDistance.
    std::size_t BlockStartsNearer(const Block& block, Distance nDistance) const;
    // Adds the starts after the characters at [nFrom, nTo) of text, nearest
    // the end first: after them m_distances and m_blocks are still in order.
    void AddStartsIn(const CSharedText& text, std::size_t nFrom, std::size_t nTo);
    // The same for plain bytes [nFrom, nTo) at text position nAt..., the
    // run that holds them.
    void AddPlainStarts(const CSharedText& text, std::string_view bytes, std::size_t nAt);
    void AddBlock(const CRecord& record, std::size_t nRecordFrom, std::size_t nRecordTo,
                  std::size_t nAt);

    std::size_t m_nLength = 0;
    // Distances from the end of the starts in plain bytes (and of the top
    // line's), smallest (the last line) first; the top line's is the text's
    // length.
    std::deque<Distance> m_distances{0};
    // The records' blocks, the one nearest the end first.
    std::vector<Block> m_blocks;
    std::size_t m_nRecordStarts = 0;
};
