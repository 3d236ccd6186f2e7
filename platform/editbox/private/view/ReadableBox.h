#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CReadableBox: an edit box on screen as its screen reader interface sees it:
// the text it shows, its caret and selection, where its characters are, and
// news of its caret, its selection or its text being put in. The box is one;
// the box and its screen reader interface never include each other.

#include "model/EditText.h"
#include "model/Observers.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <string_view>

class QWidget;

class CReadableBoxObserver {
public:
    // The caret or the selection moved, or (bTextShown) the box was given
    // text or edited; at most once a frame is enough to hear of it.
    virtual void ViewChanged(bool bTextShown) = 0;

protected:
    ~CReadableBoxObserver() = default;
};

class CReadableBox {
public:
    using Subscription = CObservers<CReadableBoxObserver>::CLink;

    virtual const CEditText& Text() const = 0;
    virtual bool IsReadOnly() const = 0;
    // Positions are byte offsets into Text(), on character boundaries.
    virtual std::size_t Caret() const = 0;
    virtual std::size_t Anchor() const = 0;
    bool HasSelection() const { return Caret() != Anchor(); }
    std::size_t SelectionStart() const { return std::min(Caret(), Anchor()); }
    std::size_t SelectionEnd() const { return std::max(Caret(), Anchor()); }
    // Moves the caret to nCaret with the selection reaching back to nAnchor;
    // both are first put on character boundaries.
    virtual void SetSelection(std::size_t nAnchor, std::size_t nCaret) = 0;
    // Replaces the selection (or puts at the caret) the given bytes, as typing.
    virtual void ReplaceSelection(std::string_view bytes) = 0;
    // The character boundary after nPos (a CR LF pair is one step).
    virtual std::size_t NextPosition(std::size_t nPos) const = 0;
    // The rectangle of a caret at nPos, in the viewport's coordinates.
    virtual QRect CaretRect(std::size_t nPos) const = 0;
    // The position nearest a point of the viewport.
    virtual std::size_t PositionAt(QPoint point) const = 0;
    // The widget the text is drawn in.
    virtual QWidget* Viewport() const = 0;
    // Scrolls so that the character at nPos shows.
    virtual void ScrollToShow(std::size_t nPos) = 0;

    void Subscribe(CReadableBoxObserver& observer, Subscription& subscription) {
        m_observers.Add(observer, subscription);
    }

protected:
    ~CReadableBox() = default;
    void NotifyViewChanged(bool bTextShown) {
        m_observers.Notify(
            [&](CReadableBoxObserver& observer) { observer.ViewChanged(bTextShown); });
    }

private:
    CObservers<CReadableBoxObserver> m_observers;
};
