#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CChangeSpan: any number of changes of a text taken together as one stretch,
// for a reader of the text that follows it now and then rather than at each
// change. The bytes after a change are the same before and after it, so one
// stretch covers them all: from the first changed byte to the last, the
// latter counted from the end.

#include "model/EditText.h"

#include <algorithm>
#include <cstddef>
#include <optional>

class CChangeSpan {
public:
    // Starts from a text of nLength bytes, nothing changed.
    explicit CChangeSpan(std::size_t nLength) : m_nTakenLength(nLength) {}

    // Adds a change; nLength is the text's length after it.
    void Add(const CEditText::Change& change, std::size_t nLength) {
        const std::size_t nTail = nLength - change.nNewTo;
        m_nFrom = m_bChanged ? std::min(m_nFrom, change.nFrom) : change.nFrom;
        m_nTail = m_bChanged ? std::min(m_nTail, nTail) : nTail;
        m_bChanged = true;
    }

    // Every change since the last call as one, for a text of nLength bytes
    // now; nothing when nothing changed.
    std::optional<CEditText::Change> Take(std::size_t nLength) {
        const std::size_t nOldLength = m_nTakenLength;
        m_nTakenLength = nLength;
        if (!m_bChanged)
            return std::nullopt;
        m_bChanged = false;
        return CEditText::Change{m_nFrom, nOldLength - m_nTail, nLength - m_nTail};
    }

private:
    bool m_bChanged = false;
    std::size_t m_nFrom = 0;
    std::size_t m_nTail = 0;
    std::size_t m_nTakenLength;
};
