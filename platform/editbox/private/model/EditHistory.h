#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CEditHistory: the steps that undo and redo take on an edit text. A step
// says which bytes of the text are to be replaced, and by what: a CTextClip
// of what the edit replaced (for undo) or of what undo took away (for
// redo). A clip keeps the pieces it was made of and shares their bytes, so a
// step that takes back the deletion of a whole log costs the log's pieces,
// not its bytes (see TextClip.h for the short clips that copy theirs).
//
// Typing goes into one step until a word starts after a space or a line
// break, the caret goes elsewhere, or the caller closes the step (after a
// pause, say). So does erasing with a key (Backspace, Delete) as long as it
// goes on from where the erasing before it was. Every other edit is a step
// of its own. A new edit drops the steps that redo would have taken.
// Positions are the text's own; text put in front of the whole text moves
// every step by its length (Shift).
//
// The history belongs to one CEditText, which keeps it in step with its
// bytes; it knows nothing of the text itself.

#include "model/TextClip.h"

#include <cstddef>
#include <deque>
#include <string_view>

class CEditHistory {
public:
    // Bytes [nFrom, nFrom + nLength) of the text are to be replaced by clip.
    struct Step {
        std::size_t nFrom = 0;
        std::size_t nLength = 0;
        CTextClip clip;
    };

    // At most this many steps are kept for undo; the oldest go first.
    static constexpr std::size_t kMostSteps = 1000;

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

    // Whether typing bytes at nFrom, which replace nothing, goes into the
    // step of the typing before it: the typing continues where that ended,
    // the step is still open, and no word starts (chBefore is the byte in
    // front of nFrom).
    bool JoinsTyping(std::size_t nFrom, char chBefore, std::string_view bytes) const;
    // An edit was made: removed is what bytes [nFrom, nFrom + removed's
    // length) held, and nInserted bytes stand there now. Typing leaves its
    // step open for the typing that follows; bJoin adds the edit to it.
    void Edited(std::size_t nFrom, CTextClip removed, std::size_t nInserted, bool bTyping,
                bool bJoin);
    // Bytes that a key erased: removed is what [nFrom, nFrom + removed's
    // length) held. It joins the open erasing step when it ends where that
    // step's bytes were (Backspace) or starts there (Delete); base is the
    // text's base, which the joined clip is made on.
    void Erased(std::size_t nFrom, CTextClip removed, const CSharedText& base);
    // Ends the open typing or erasing step: what is typed or erased next is
    // a step of its own.
    void Close() { m_open = Open::None; }

    // The step undo (bRedo false) or redo takes next; only when there is one.
    const Step& Next(bool bRedo) const { return bRedo ? m_redo.back() : m_undo.back(); }
    // That step was taken; reverse takes it back again (onto the other list).
    void Taken(bool bRedo, Step reverse);

    // nFront bytes were put in front of the whole text.
    void Shift(std::size_t nFront);
    void Clear();
    // The memory the steps keep at most: their clips' bytes (some of which
    // the text may still share) and their own bookkeeping.
    std::size_t KeptBytes() const;

private:
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    // What the last undo step is that more of the same may join.
    enum class Open { None, Typing, Erasing };
    Open m_open = Open::None;
};
