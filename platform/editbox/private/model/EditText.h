#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CEditText: the text of a multi-line edit, as bytes. It shows a shared
// string's contents without copying them (the base) and takes the user's
// edits as pieces on top: a piece is a stretch of the base or of a chunk
// (typed or pasted bytes, see TextChunk.h). Lines are found through the
// base's line index and the chunks' line starts, so nothing here costs time
// in proportion to the whole text, however long: a text that grew at its
// front is shown again by indexing the new bytes only, an edit costs the
// pieces it touches, copying or cutting a stretch (a CTextClip) and pasting
// one cost its pieces, and writing the edited text back into the string it
// came from moves only the shorter side of what changed.
//
// Every change is told to the text's observers once it is made (the box on
// screen and what screen readers see of it each subscribe).
//
// The user's edits can be undone and redone (EditHistory.h): a step keeps
// the pieces an edit replaced, so undoing the deletion of a whole log costs
// its pieces. Bytes put in front of the text (ShowGrown, or Show of the text
// grown at its front) move the steps with the text, so that undo never takes
// away what was put there; Show of any other text ends the history.

#include "model/EditHistory.h"
#include "model/LineIndex.h"
#include "model/Observers.h"
#include "model/TextClip.h"
#include "platform/text/CString.h"
#include "platform/text/SharedText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CEditTextObserver;

class CEditText {
public:
    // A change: bytes [nFrom, nOldTo) of the text as it was are bytes
    // [nFrom, nNewTo) now.
    struct Change {
        std::size_t nFrom = 0;
        std::size_t nOldTo = 0;
        std::size_t nNewTo = 0;
    };
    using Subscription = CObservers<CEditTextObserver>::CLink;

    CEditText();

    // observer hears of every change from now on, for as long as
    // subscription lives.
    void Subscribe(CEditTextObserver& observer, Subscription& subscription) const {
        m_observers.Add(observer, subscription);
    }

    // Makes the text exactly strText's present contents, shared with it.
    // True when that is the unedited text shown before with bytes put in
    // front of it (or nothing new): every line below them is as it was, and
    // the undo steps stay; any other text ends the history.
    bool Show(const CString& strText);
    // Puts in front of this text, as the user has it, the bytes that
    // strText holds in front of the text last shown or written: the user's
    // edits below them stay. False, with nothing changed, when strText is
    // not that text with bytes in front.
    bool ShowGrown(const CString& strText);
    // Makes strText exactly this text: in place when it still holds what was
    // shown, else by copying.
    void WriteTo(CString& strText);
    // True when strText holds exactly this text, in the storage shown.
    bool IsShownIn(const CString& strText) const;
    bool IsEdited() const;

    std::size_t Length() const { return m_nLength; }
    std::size_t LineCount() const { return m_nStarts + 1; }
    std::size_t LineStart(std::size_t nLine) const;
    // Where the line's text ends, before its line break.
    std::size_t LineEnd(std::size_t nLine) const;
    std::size_t LineOf(std::size_t nPos) const;
    char ByteAt(std::size_t nPos) const;
    std::string Bytes(std::size_t nFrom, std::size_t nTo) const;
    // Calls read(source, nSourceFrom, nSourceTo) for each stretch of bytes
    // [nFrom, nTo) in order: characters [nSourceFrom, nSourceTo) of a text
    // they lie in, so that a reader can take records as records.
    template <typename Read> void ReadSpans(std::size_t nFrom, std::size_t nTo, Read read) const {
        nTo = std::min(nTo, m_nLength);
        for (std::size_t i = nFrom < nTo ? PieceAt(nFrom + 1) : m_pieces.size();
             i < m_pieces.size() && m_pieces[i].nPos < nTo; ++i) {
            const Piece& piece = m_pieces[i];
            const std::size_t nStart = std::max(nFrom, piece.nPos) - piece.nPos;
            const std::size_t nEnd = std::min(nTo - piece.nPos, piece.nLength);
            read(Source(piece), piece.nFrom + nStart, piece.nFrom + nEnd);
        }
    }

    // How an edit by bytes goes into the undo history: a step of its own,
    // typing that joins the typing it continues, or bytes erased by a key
    // (Backspace, Delete; bytes empty) that join the erasing it continues.
    enum class EditKind { Own, Typing, Erasing };

    // Replaces bytes [nFrom, nTo) with bytes, an undo step as kind says.
    void Replace(std::size_t nFrom, std::size_t nTo, std::string_view bytes,
                 EditKind kind = EditKind::Own);
    // Replaces bytes [nFrom, nTo) with a clip's, sharing them; an undo step
    // of its own.
    void Replace(std::size_t nFrom, std::size_t nTo, const CTextClip& clip);

    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Takes back the last edit not undone (Undo), or the last one undone
    // (Redo), only when there is one; the change says where the bytes put
    // back stand now: [nFrom, nNewTo).
    Change Undo() { return TakeStep(false); }
    Change Redo() { return TakeStep(true); }
    // What is typed or erased by a key from now on is an undo step of its
    // own.
    void CloseKeyStep() { m_history.Close(); }
    // Drops every undo and redo step, and what they keep.
    void ForgetHistory() { m_history.Clear(); }
    // The memory the undo and redo steps keep at most.
    std::size_t HistoryBytes() const { return m_history.KeptBytes(); }
    // Bytes [nFrom, nTo) as they are now, kept whatever happens to the text.
    CTextClip Copy(std::size_t nFrom, std::size_t nTo) const;

private:
    struct Piece : CTextClip::Stretch {
        // Set by Recount.
        std::size_t nPos = 0;
        std::size_t nStartsBefore = 0;
        std::size_t nInner = 0;
        bool bJunction = false;
    };

    // The text piece lies in: the base, or its chunk.
    const CSharedText& Source(const Piece& piece) const {
        return piece.pChunk ? piece.pChunk->Text() : m_base;
    }
    char CharOf(const Piece& piece, std::size_t nWithin) const {
        return Source(piece).CharAt(piece.nFrom + nWithin);
    }
    // True when bytes [nFrom, nTo) hold a part of a record.
    bool HasRecords(std::size_t nFrom, std::size_t nTo) const;
    // How many bytes at the end are still the base's own last bytes.
    std::size_t UnchangedTail() const;
    // How many lines start at positions (0, nLength] within the piece; a CR
    // at its very end is not counted here (Recount sees what follows it).
    std::size_t InnerStarts(const Piece& piece) const;
    // The position, within the piece, of its nth (from 1) inner line start.
    std::size_t InnerStart(const Piece& piece, std::size_t n) const;
    // The inner starts at positions (0, nUpTo] within the piece.
    std::size_t InnerStartsUpTo(const Piece& piece, std::size_t nUpTo) const;
    std::size_t PieceAt(std::size_t nPos) const;
    // Splits the piece holding nPos there; returns the index of the piece
    // that starts at nPos (or the count, at the end).
    std::size_t SplitAt(std::size_t nPos);
    void ReplaceWith(std::size_t nFrom, std::size_t nTo, std::vector<CTextClip::Stretch> stretches);
    // Tells the history of an edit of the user's that was made (record
    // calls CEditHistory::Edited or Erased). Memory running out here loses
    // the history, never the edit.
    template <class Record> void Remember(Record record);
    Change TakeStep(bool bRedo);
    void Merge();
    void Recount();
    // Makes text the base, shown whole, without telling of a change; nFront
    // says how many bytes it has in front of the old base (-1: another text).
    void Rebase(CSharedText text, long long nFront);
    void ShowWhole();
    void Notify(const Change& change);

    CSharedText m_base;
    CLineIndex m_index;
    std::vector<Piece> m_pieces;
    std::size_t m_nLength = 0;
    std::size_t m_nStarts = 0;
    CEditHistory m_history;
    // Subscribing changes nothing of the text.
    mutable CObservers<CEditTextObserver> m_observers;
};

class CEditTextObserver {
public:
    // Called after each change, the text as it is now.
    virtual void TextChanged(const CEditText::Change& change) = 0;

protected:
    ~CEditTextObserver() = default;
};
