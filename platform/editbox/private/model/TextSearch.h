#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CTextSearch: finds a byte string in an edit text, forward or backward from
// a position, wrapping once past the end (or the start), in slices, so that
// a search of a gigabyte leaves the event loop free: the caller calls Step
// with a time budget until the search is no longer running, and ends it at
// any time by destroying it.
//
// The search runs over the text as it was when it began (a CTextClip of the
// whole text, which shares its bytes), so that text arriving meanwhile
// neither moves nor disturbs it. It hears of every change of the text since,
// and maps its match to where that text stands now: bytes put in front (a
// growing log) move it; a change that touches the match loses it (Lost),
// and the caller may search again.
//
// Without Match case, letters are compared by ASCII case folding only: the
// text is bytes in the locale's encoding, and a byte above 127 matches only
// itself. In bytes mode the needle is bytes to find among those the text's
// hex dumps show (DumpFinder.h), and the match runs from the hex pair of its
// first byte to that of its last.

#include "model/EditText.h"
#include "model/TextClip.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class CTextSearch final : private CEditTextObserver {
public:
    enum class State { Running, Found, NotFound, Lost };
    struct Query {
        std::string needle;
        bool bMatchCase = false;
        bool bForward = true;
        // Set in bytes mode: the format of the records whose bytes are
        // looked for.
        const CRecordFormat* pRecordFormat = nullptr;
    };

    // Forward: matches that start at nFrom or after it, then, wrapping,
    // before it. Backward: matches that start before nFrom, the nearest
    // first, then, wrapping, at nFrom or after it.
    CTextSearch(const CEditText& text, Query query, std::size_t nFrom);

    // Scans until the search ends or budget is spent; returns its state.
    State Step(std::chrono::nanoseconds budget);
    State Current() const { return m_state; }
    // The match, in the text as it is now; valid when Found.
    std::size_t MatchFrom() const { return m_nMatchFrom; }
    std::size_t MatchTo() const { return m_nMatchTo; }
    // The search passed the end of the text (the start, backward).
    bool Wrapped() const { return m_nRange > 0; }

private:
    struct Range {
        std::size_t nFrom = 0;
        std::size_t nTo = 0;
    };

    // Scans the next slice of the present range; true when it ended.
    bool ScanSlice();
    void Finish(std::size_t nFrom, std::size_t nTo);
    void TextChanged(const CEditText::Change& change) override;

    CTextClip m_clip;
    Query m_query;
    // The starts of matches still to scan: the range before wrapping, then
    // the one after. Forward scans from a range's start, backward from its
    // end; m_next is what is left of the present one.
    Range m_ranges[2];
    std::size_t m_nRange = 0;
    Range m_next;
    State m_state = State::Running;
    std::size_t m_nMatchFrom = 0;
    std::size_t m_nMatchTo = 0;
    // The text's changes since the search began, in their order; bytes put
    // in front one after another are kept as one change.
    std::vector<CEditText::Change> m_changes;
    CEditText::Subscription m_subscription;
};
