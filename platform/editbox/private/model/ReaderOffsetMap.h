#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CReaderOffsetMap: where a byte position of a CEditText falls in the text a
// screen reader is given (see ReaderText.h), and back, without going through
// the whole text for each question.
//
// It keeps the reader text's length and checkpoints about every nSpacing
// bytes, each as bytes and units from the end of the text. Text put in front
// (a log grows at its top) leaves every checkpoint as it is; an edit drops
// the checkpoints inside it and shifts those in front of it. A question is
// answered from the nearest checkpoint, or from either end, counting at most
// about nSpacing bytes. Counting the whole text happens once, on first use;
// after that each change costs the bytes it put in.

#include "model/EditText.h"

#include <cstddef>
#include <string>
#include <vector>

class CReaderOffsetMap {
public:
    explicit CReaderOffsetMap(std::size_t nSpacing = 64 * 1024) : m_nSpacing(nSpacing) {}

    // A change in reader units: nRemoved units at nOffset were replaced by
    // nInserted units.
    struct UnitChange {
        std::size_t nOffset = 0;
        std::size_t nRemoved = 0;
        std::size_t nInserted = 0;
    };

    bool IsBuilt() const { return m_bBuilt; }
    // Counts text from scratch.
    void Build(const CEditText& text);
    // text is the text last seen with the change applied; returns what
    // changed for a reader.
    UnitChange Apply(const CEditText& text, const CEditText::Change& change);

    std::size_t Units() const { return m_nUnits; }
    // The offset of nPos, a character boundary of text.
    std::size_t OffsetOf(const CEditText& text, std::size_t nPos) const;
    // The position of nOffset: the character boundary at it, or before it
    // when it falls inside a character of two units (*pnInside is then 1).
    std::size_t PositionOf(const CEditText& text, std::size_t nOffset,
                           std::size_t* pnInside = nullptr) const;

private:
    struct Checkpoint {
        std::size_t nBytesFromEnd = 0;
        std::size_t nUnitsFromEnd = 0;
    };
    struct Cut {
        std::size_t nPos = 0;
        std::size_t nUnitsBefore = 0;
    };

    // Units of bytes [nFrom, nTo) (both clean cuts), and the clean cuts about
    // every m_nSpacing bytes on the way, with the units before each.
    std::size_t CountRange(const CEditText& text, std::size_t nFrom, std::size_t nTo,
                           std::vector<Cut>* pCuts) const;
    // Units from the end of the text at nPos, from the nearest checkpoint.
    std::size_t UnitsFromEnd(const CEditText& text, std::size_t nPos) const;
    // The change in units wide (the stretch [nFrom, nNewTo) widened to clean
    // cuts) made as narrow as the change in bytes where it can be.
    UnitChange Narrowed(const CEditText& text, const CEditText::Change& change, std::size_t nFrom,
                        std::size_t nNewTo, UnitChange wide) const;
    // Checkpoints as cuts with units from the end; appended nearest the end
    // first.
    void AddCheckpoints(std::size_t nLength, std::size_t nUnitsAtFrom, const std::vector<Cut>& cuts,
                        std::vector<Checkpoint>& into) const;

    std::size_t m_nSpacing;
    bool m_bBuilt = false;
    std::size_t m_nUnits = 0;
    // Nearest the end first.
    std::vector<Checkpoint> m_checkpoints;
};
