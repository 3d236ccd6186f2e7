#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// CEditBox: the multi-line edit of our dialogs, drawn by us.
//
// Its text is a CEditText: the bytes of the string last put in, shared with
// that string rather than copied, with the user's edits on top. Only the lines
// on screen are decoded and laid out, so showing, scrolling and editing cost
// the same for a log of a gigabyte as for one of a kilobyte. Positions
// (caret, anchor of the selection) are byte offsets into the text, always on
// a character boundary and never inside a CR LF pair.
//
// The box behaves like a plain text editor without undo: caret and selection
// by keys and mouse, typing and input methods (Enter makes CR LF), the
// clipboard and the X11 primary selection (whose text is made only when a
// program asks for it; a copy or a cut of any length costs its pieces, and
// so does pasting one inside the program), a context menu, both scroll bars,
// the wheel; and it answers screen readers through Qt's accessibility text
// interfaces, reporting changes at most once per frame.

#include "platform/text/CString.h"
#include "platform/text/EditText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CEditLine;

class CEditBox : public QAbstractScrollArea {
public:
    explicit CEditBox(QWidget* pParent);
    ~CEditBox() override;

    // Shows strText's contents (shared with it, not copied) from the first
    // line, the caret at the start, nothing selected.
    void ShowText(const CString& strText);
    // Makes strText the box's text, in place where it can.
    void WriteTextTo(CString& strText);
    // True when strText holds exactly what the box shows, unedited.
    bool ShowsTextOf(const CString& strText) const { return m_text.IsShownIn(strText); }
    const CEditText& Text() const { return m_text; }
    // What changed in the text since the last call (see CEditText::TakeChange).
    std::optional<CEditText::Change> TakeTextChange() { return m_text.TakeChange(); }

    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool bReadOnly);

    std::size_t Caret() const { return m_nCaret; }
    std::size_t Anchor() const { return m_nAnchor; }
    bool HasSelection() const { return m_nCaret != m_nAnchor; }
    std::size_t SelectionStart() const { return std::min(m_nCaret, m_nAnchor); }
    std::size_t SelectionEnd() const { return std::max(m_nCaret, m_nAnchor); }
    // Moves the caret to nCaret with the selection reaching back to nAnchor;
    // both are first put on character boundaries.
    void SetSelection(std::size_t nAnchor, std::size_t nCaret);
    void SelectAll();
    // Replaces the selection (or puts at the caret) the given bytes, as typing.
    void ReplaceSelection(std::string_view bytes);
    void Cut();
    void Copy() const;
    void Paste();
    void DeleteSelection();

    // The character boundaries next to nPos (a CR LF pair is one step).
    std::size_t NextPosition(std::size_t nPos) const;
    std::size_t PreviousPosition(std::size_t nPos) const;
    // The rectangle of a caret at nPos, in viewport coordinates.
    QRect CaretRect(std::size_t nPos) const;
    // The position nearest a viewport point.
    std::size_t PositionAt(QPoint point) const;
    // Decoded text of bytes [nFrom, nTo), line breaks as "\n".
    QString DisplayText(std::size_t nFrom, std::size_t nTo) const;

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    enum class Unit { Character, Word, Line, Page, Document };
    // Moves the caret by a unit; bSelect keeps the anchor.
    void Move(Unit unit, bool bForward, bool bSelect);
    bool HandleStandardKey(QKeyEvent* pEvent);
    std::size_t WordBoundary(std::size_t nPos, bool bForward) const;
    void SelectWordAt(std::size_t nPos);
    void Edit(std::size_t nFrom, std::size_t nTo, std::string_view bytes);
    void Edit(std::size_t nFrom, std::size_t nTo, const CTextClip& clip);
    // After an edit: the caret at nCaret, nothing selected, the rest told.
    void Edited(std::size_t nCaret);
    void PasteFrom(bool bSelection);
    void CopyToSelection() const;

    const CEditLine& LineLayout(std::size_t nLine) const;
    void ForgetLayouts();
    int LineHeight() const;
    int VisibleLines() const;
    std::size_t TopLine() const;
    void UpdateScrollBars();
    // Shows new text now or at the next frame; DrawFrame shows it now.
    void ShowFrame();
    void DrawFrame();
    void EnsureCaretVisible();
    void CaretMoved(bool bSelectionChanged);
    void RestartBlink();
    void AutoScroll();
    // Reports what changed to screen readers, at most once a frame.
    void ScheduleAccessibleReport(bool bText);
    void ReportToAccessibility();

    CEditText m_text;
    bool m_bReadOnly = false;
    std::size_t m_nCaret = 0;
    std::size_t m_nAnchor = 0;
    // The x the caret keeps to when it moves up and down.
    qreal m_preferredX = -1;
    QString m_preedit;
    // Laid out lines by the distance of their start from the end of the text.
    mutable std::map<std::size_t, std::unique_ptr<CEditLine>> m_layouts;
    // The widest line laid out since the text was put in.
    mutable qreal m_widest = 0;
    bool m_bCaretShown = true;
    bool m_bDragging = false;
    QPoint m_lastDragPoint;
    QBasicTimer m_blink;
    QBasicTimer m_dragScroll;
    QBasicTimer m_accessibleReport;
    QBasicTimer m_frame;
    // Text was put in since the scroll bars were last fitted to it.
    bool m_bScrollBarsStale = false;
    // Since the last paint began.
    QElapsedTimer m_sincePaint;
    bool m_bTextReport = false;
};
