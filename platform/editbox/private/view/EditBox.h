#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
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
// The box behaves like a plain text editor: caret and selection by keys and
// mouse, typing and input methods (Enter makes CR LF), undo and redo of the
// user's edits (typing a word or a pause at a time, see EditHistory.h), the
// clipboard and the X11 primary selection (whose text is made only when a
// program asks for it; a copy or a cut of any length costs its pieces, and
// so does pasting one inside the program), a context menu, both scroll bars,
// the wheel, Save As of the whole text (EditBoxSave.h). Screen readers see
// it through CEditBoxAccessible, which watches the text and the box
// (CReadableBox) as their observer.

#include "model/EditText.h"
#include "platform/text/CString.h"
#include "view/ReadableBox.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CFindDialog;
class CLineLayout;
class QMenu;

class CEditBox : public QAbstractScrollArea, public CReadableBox, private CEditTextObserver {
public:
    explicit CEditBox(QWidget* pParent);
    ~CEditBox() override;

    // Shows strText's contents (shared with it, not copied) from the first
    // line, the caret at the start, nothing selected.
    void ShowText(const CString& strText);
    // Shows what was put in front of strText since the box showed or wrote
    // it, in front of the text as the user has it: edits below stay, the
    // caret and the selection stay on their text, and the view stays on
    // the newest lines when it showed them, else on the lines it showed.
    // A strText that is not that text with bytes in front is shown as by
    // ShowText.
    void ShowGrownText(const CString& strText);
    // Makes strText the box's text, in place where it can.
    void WriteTextTo(CString& strText);
    // True when strText holds exactly what the box shows, unedited.
    bool ShowsTextOf(const CString& strText) const { return m_text.IsShownIn(strText); }
    const CEditText& Text() const override { return m_text; }

    // The format of the records the box's text may hold, which finding
    // bytes reads (null: none, and no bytes mode).
    void SetRecordFormat(const CRecordFormat* pFormat) { m_pRecordFormat = pFormat; }
    const CRecordFormat* RecordFormat() const { return m_pRecordFormat; }

    // Called after each change of the text, by the user or the program,
    // inside the change: it may only take note of it.
    void SetChangeHandler(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    bool IsReadOnly() const override { return m_bReadOnly; }
    void SetReadOnly(bool bReadOnly);

    std::size_t Caret() const override { return m_nCaret; }
    std::size_t Anchor() const override { return m_nAnchor; }
    void SetSelection(std::size_t nAnchor, std::size_t nCaret) override;
    void SelectAll();
    void ReplaceSelection(std::string_view bytes) override;
    void Cut();
    void Copy() const;
    void Paste();
    void DeleteSelection();
    // Takes back the last edit (Undo) or the last one undone (Redo), the
    // bytes put back selected; nothing in a read-only box or without one.
    void Undo() { TakeStep(false); }
    void Redo() { TakeStep(true); }
    // Drops the undo and redo steps; the memory they kept at most.
    std::size_t ForgetHistory();
    // Asks for a file and saves the whole text to it, as the box holds it.
    void SaveAs();
    // The box's own items of its context menu (the clipboard, Select All,
    // Find, Save As), as they apply now.
    void AppendMenuItems(QMenu& menu);
    // Where a menu opened from the keyboard shows: below the caret when it
    // is in view, else at the box's top left; global.
    QPoint MenuPoint() const;
    // Finding (view/EditBoxFind.cpp): the find window (Ctrl+F, the context
    // menu); F3 and Shift+F3 find again from the caret.
    void OpenFind();
    void FindAgain(bool bForward);

    // The character boundary at nPos or the nearest before it; a position
    // inside a line break goes to the line's end.
    std::size_t Snap(std::size_t nPos) const;
    // The character boundaries next to nPos (a CR LF pair is one step).
    std::size_t NextPosition(std::size_t nPos) const override;
    std::size_t PreviousPosition(std::size_t nPos) const;
    QRect CaretRect(std::size_t nPos) const override;
    std::size_t PositionAt(QPoint point) const override;
    QWidget* Viewport() const override { return viewport(); }
    void ScrollToShow(std::size_t nPos) override;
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
    // The keys of the platform's key bindings; each returns whether it
    // took the key.
    bool HandleStandardKey(QKeyEvent* pEvent);
    // Moving the caret by a unit, with or without the selection.
    bool HandleMoveKey(QKeyEvent* pEvent);
    // To the start or end of the caret's line (Home, End).
    bool HandleLineEndKey(QKeyEvent* pEvent);
    // Selecting all, the clipboard, deleting and new lines.
    bool HandleEditKey(QKeyEvent* pEvent);
    // Ctrl+F, F3 and Shift+F3.
    bool HandleFindKey(QKeyEvent* pEvent);
    CFindDialog& FindWindow();
    std::size_t WordBoundary(std::size_t nPos, bool bForward) const;
    void SelectWordAt(std::size_t nPos);
    void Edit(std::size_t nFrom, std::size_t nTo, std::string_view bytes,
              CEditText::EditKind kind = CEditText::EditKind::Own);
    void Edit(std::size_t nFrom, std::size_t nTo, const CTextClip& clip);
    // Typed bytes in place of the selection: one undo step with the typing
    // before it unless a pause came between.
    void Type(std::string_view bytes);
    // Backspace (bForward false) or Delete: the selection, or else the
    // character before or after the caret, erased. Erasing on from the
    // erasing before it is one undo step with it unless a pause came between.
    void EraseByKey(bool bForward);
    // Whether a pause in the typing or erasing came before now; starts the
    // next pause's count.
    bool PausedBeforeNow();
    void TakeStep(bool bRedo);
    // After an edit: the selection [nAnchor, nCaret), the rest told.
    void Edited(std::size_t nAnchor, std::size_t nCaret);
    void PasteFrom(bool bSelection);
    void CopyToSelection() const;

    const CLineLayout& LineLayout(std::size_t nLine) const;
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
    // Tells the box's observers of a change (bTextShown: of its text).
    void TellObservers(bool bTextShown);
    void TextChanged(const CEditText::Change& change) override;

    CEditText m_text;
    // Made on first use; a child of the box.
    CFindDialog* m_pFind = nullptr;
    CEditText::Subscription m_textSubscription;
    bool m_bReadOnly = false;
    const CRecordFormat* m_pRecordFormat = nullptr;
    std::function<void()> m_onChange;
    std::size_t m_nCaret = 0;
    std::size_t m_nAnchor = 0;
    // The x the caret keeps to when it moves up and down.
    qreal m_preferredX = -1;
    QString m_preedit;
    // Laid out lines by the distance of their start from the end of the text.
    mutable std::map<std::size_t, std::unique_ptr<CLineLayout>> m_layouts;
    // The widest line laid out since the text was put in.
    mutable qreal m_widest = 0;
    bool m_bCaretShown = true;
    bool m_bDragging = false;
    QPoint m_lastDragPoint;
    QBasicTimer m_blink;
    QBasicTimer m_dragScroll;
    QBasicTimer m_frame;
    // Text was put in since the scroll bars were last fitted to it.
    bool m_bScrollBarsStale = false;
    // Since the last paint began.
    QElapsedTimer m_sincePaint;
    // Since the user last typed.
    QElapsedTimer m_sinceTyped;
};
