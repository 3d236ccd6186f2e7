// The edit box's answers to the user: keys, mouse, context menu, input
// methods and the clipboard.

#include "view/EditBox.h"

#include "platform/text/TextCodec.h"
#include "view/EditBoxClipboard.h"
#include "view/LineLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace {

// How often the view follows a drag that left it.
constexpr int kAutoScrollMs = 50;
// At most this much of a selection is given to an input method.
constexpr std::size_t kImTextBytes = 4096;

// Redo: the desktop's key for it, and both of the keys that edit controls
// take for it, Ctrl+Shift+Z and Ctrl+Y.
bool IsRedoKey(const QKeyEvent* pEvent) {
    // The two fixed keys are compared with their exact modifiers, so Ctrl+Alt+Y, for one, does not
    // match here.
    const QKeyCombination combination = pEvent->keyCombination();
    return pEvent->matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

} // namespace

// Used by word moves and by the keys that delete a word, so both stop at the same places.
std::size_t CEditBox::WordBoundary(std::size_t nPos, bool bForward) const {
    // The scanner's stop, on a character boundary of the layout, and a step
    // at the least.
    const CWordScanner words(m_text, CLineLayout::KindOf);
    if (bForward) {
        // Snapping can bring the stop back to nPos or before it. Going one character on instead
        // keeps a repeated key from getting stuck there.
        const std::size_t nStop = Snap(words.NextStop(nPos));
        return nStop > nPos ? nStop : NextPosition(nPos);
    }
    const std::size_t nStop = Snap(words.PreviousStop(nPos));
    return nStop < nPos ? nStop : PreviousPosition(nPos);
}

void CEditBox::SelectWordAt(std::size_t nPos) {
    // A click past a line's end selects nothing; a character of several
    // code points is selected whole.
    if (nPos >= m_text.LineEnd(m_text.LineOf(nPos))) {
        SetSelection(nPos, nPos);
        return;
    }
    // The end is at least one character after the start, even where the snapped word end falls
    // short of that. The caret goes to the end of the word.
    const CWordScanner::Span word = CWordScanner(m_text, CLineLayout::KindOf).WordAt(nPos);
    SetSelection(word.nFrom, std::max(Snap(word.nTo), NextPosition(word.nFrom)));
}

// Moves the caret by one unit. The anchor follows unless bSelect is set, in which case it stays
// and the text between the two is the selection. A vertical move remembers its x in m_preferredX;
// the other moves reset it to -1, which means none.
void CEditBox::Move(Unit unit, bool bForward, bool bSelect) {
    std::size_t nPos = m_nCaret;
    const qreal preferredX = m_preferredX;
    qreal keepX = -1;
    if (!bSelect && HasSelection() && unit == Unit::Character) {
        // An arrow collapses a selection to its side.
        nPos = bForward ? SelectionEnd() : SelectionStart();
    } else {
        switch (unit) {
        case Unit::Character:
            nPos = bForward ? NextPosition(nPos) : PreviousPosition(nPos);
            break;
        case Unit::Word:
            nPos = WordBoundary(nPos, bForward);
            break;
        case Unit::Line:
        case Unit::Page: {
            const std::size_t nLine = m_text.LineOf(nPos);
            // The x of the first vertical move is kept for those that follow it. Going down from x
            // 80 through a short line and on to a long one thus aims at 80 again, not at where the
            // short line ended.
            const qreal x = preferredX >= 0 ? preferredX
                                            : LineLayout(nLine).XOf(nPos - m_text.LineStart(nLine));
            const std::size_t nStep =
                unit == Unit::Line ? 1 : static_cast<std::size_t>(VisibleLines());
            std::size_t nTarget = nLine;
            if (bForward)
                nTarget = std::min(nLine + nStep, m_text.LineCount() - 1);
            else
                nTarget = nLine > nStep ? nLine - nStep : 0;
            if (unit == Unit::Page) {
                const int nScroll = static_cast<int>(nTarget) - static_cast<int>(nLine);
                verticalScrollBar()->setValue(verticalScrollBar()->value() + nScroll);
            }
            // With no line left to go to, Down goes to the end of the last line and Up to the
            // start of the first. A page move stays at its x instead.
            if (nTarget == nLine && unit == Unit::Line)
                nPos = bForward ? m_text.LineEnd(nLine) : m_text.LineStart(nLine);
            else
                nPos = m_text.LineStart(nTarget) + LineLayout(nTarget).ByteAt(x);
            keepX = x;
            break;
        }
        case Unit::Document:
            nPos = bForward ? m_text.Length() : 0;
            break;
        }
    }
    // Must come before the caret and anchor are set, as HasSelection has to judge the old state.
    const bool bChanged = nPos != m_nCaret || (!bSelect && HasSelection());
    m_nCaret = nPos;
    if (!bSelect)
        m_nAnchor = nPos;
    m_preferredX = keepX;
    // True just when a selecting move really shifted the caret. Plain moves, and selecting moves
    // stuck at an end of the text, pass false.
    CaretMoved(bChanged && bSelect);
}

// Stops at the first handler that takes the key. A handler has already acted when it returns true,
// so this order decides where a platform binds one key to two commands.
bool CEditBox::HandleStandardKey(QKeyEvent* pEvent) {
    return HandleMoveKey(pEvent) || HandleLineEndKey(pEvent) || HandleEditKey(pEvent);
}

bool CEditBox::HandleMoveKey(QKeyEvent* pEvent) {
    struct Binding {
        QKeySequence::StandardKey key;
        Unit unit;
        bool bForward;
        bool bSelect;
    };
    static const Binding kMoves[] = {
        {QKeySequence::MoveToNextChar, Unit::Character, true, false},
        {QKeySequence::MoveToPreviousChar, Unit::Character, false, false},
        {QKeySequence::MoveToNextWord, Unit::Word, true, false},
        {QKeySequence::MoveToPreviousWord, Unit::Word, false, false},
        {QKeySequence::MoveToNextLine, Unit::Line, true, false},
        {QKeySequence::MoveToPreviousLine, Unit::Line, false, false},
        {QKeySequence::MoveToNextPage, Unit::Page, true, false},
        {QKeySequence::MoveToPreviousPage, Unit::Page, false, false},
        {QKeySequence::MoveToStartOfDocument, Unit::Document, false, false},
        {QKeySequence::MoveToEndOfDocument, Unit::Document, true, false},
        {QKeySequence::SelectNextChar, Unit::Character, true, true},
        {QKeySequence::SelectPreviousChar, Unit::Character, false, true},
        {QKeySequence::SelectNextWord, Unit::Word, true, true},
        {QKeySequence::SelectPreviousWord, Unit::Word, false, true},
        {QKeySequence::SelectNextLine, Unit::Line, true, true},
        {QKeySequence::SelectPreviousLine, Unit::Line, false, true},
        {QKeySequence::SelectNextPage, Unit::Page, true, true},
        {QKeySequence::SelectPreviousPage, Unit::Page, false, true},
        {QKeySequence::SelectStartOfDocument, Unit::Document, false, true},
        {QKeySequence::SelectEndOfDocument, Unit::Document, true, true},
    };
    // The first binding that matches wins and ends the search, so one key press makes one move.
    for (const Binding& binding : kMoves) {
        if (pEvent->matches(binding.key)) {
            Move(binding.unit, binding.bForward, binding.bSelect);
            return true;
        }
    }
    return false;
}

// Lines do not wrap here, so the keys for a block, which is a paragraph, do the same as those for
// a line.
bool CEditBox::HandleLineEndKey(QKeyEvent* pEvent) {
    const bool bToStart = pEvent->matches(QKeySequence::MoveToStartOfLine) ||
                          pEvent->matches(QKeySequence::SelectStartOfLine) ||
                          pEvent->matches(QKeySequence::MoveToStartOfBlock) ||
                          pEvent->matches(QKeySequence::SelectStartOfBlock);
    const bool bToEnd = pEvent->matches(QKeySequence::MoveToEndOfLine) ||
                        pEvent->matches(QKeySequence::SelectEndOfLine) ||
                        pEvent->matches(QKeySequence::MoveToEndOfBlock) ||
                        pEvent->matches(QKeySequence::SelectEndOfBlock);
    if (!bToStart && !bToEnd)
        return false;
    const std::size_t nLine = m_text.LineOf(m_nCaret);
    // The moving and the selecting keys were tested together above, so Shift tells them apart.
    const bool bSelect = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
    const std::size_t nOld = m_nCaret;
    m_nCaret = bToStart ? m_text.LineStart(nLine) : m_text.LineEnd(nLine);
    if (!bSelect)
        m_nAnchor = m_nCaret;
    // A later Up or Down starts from the new x, not from one kept by earlier vertical moves.
    m_preferredX = -1;
    CaretMoved(bSelect && nOld != m_nCaret);
    return true;
}

bool CEditBox::HandleEditKey(QKeyEvent* pEvent) {
    // Tested before the rest of the chain, so a redo key stays redo even where the desktop binds
    // it to another of these commands as well.
    if (IsRedoKey(pEvent)) {
        Redo();
    } else if (pEvent->matches(QKeySequence::Undo)) {
        Undo();
    } else if (pEvent->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (pEvent->matches(QKeySequence::Copy)) {
        Copy();
    } else if (pEvent->matches(QKeySequence::Cut)) {
        Cut();
    } else if (pEvent->matches(QKeySequence::Paste)) {
        Paste();
    } else if (pEvent->matches(QKeySequence::Save)) {
        SaveAs();
    } else if (pEvent->matches(QKeySequence::DeleteStartOfWord)) {
        // With nothing selected, moving the anchor to the word boundary makes the stretch up to
        // the caret the selection, and replacing that with nothing deletes it. An existing
        // selection is deleted as it stands.
        if (!HasSelection())
            m_nAnchor = WordBoundary(m_nCaret, false);
        ReplaceSelection({});
    } else if (pEvent->matches(QKeySequence::DeleteEndOfWord)) {
        if (!HasSelection())
            m_nAnchor = WordBoundary(m_nCaret, true);
        ReplaceSelection({});
    } else if (pEvent->matches(QKeySequence::Delete)) {
        EraseByKey(true);
    } else if (pEvent->matches(QKeySequence::InsertParagraphSeparator) ||
               pEvent->matches(QKeySequence::InsertLineSeparator)) {
        // Enter puts a CR LF pair into the text, whichever of the two separator keys was pressed.
        Type("\r\n");
    } else {
        return false;
    }
    return true;
}

// Commands are tried before text, because a key that runs a command may carry text as well. What
// nobody takes is ignored, so that Qt offers it to the parent widget.
void CEditBox::keyPressEvent(QKeyEvent* pEvent) {
    if (HandleStandardKey(pEvent) || HandleFindKey(pEvent))
        return;
    // Shift+Backspace counts as plain Backspace. With other modifiers the key goes on, and its
    // control character does not pass as printable text below.
    if (pEvent->key() == Qt::Key_Backspace && !(pEvent->modifiers() & ~Qt::ShiftModifier)) {
        EraseByKey(false);
        return;
    }
    const QString text = pEvent->text();
    // A tab is not printable by Qt's test and has to be let in by name. Ctrl and Meta combinations
    // are kept out, so a shortcut nobody handled does not end up as text.
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')) &&
        !(pEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        const CString bytes = wirelet::FromWidgetText(text, false);
        Type(bytes.View());
        return;
    }
    pEvent->ignore();
}

// Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes the key arrive as
// an ordinary key press, so that Ctrl+C in the box copies from the box even if the window has an
// action on it.
bool CEditBox::event(QEvent* pEvent) {
    if (pEvent->type() == QEvent::ShortcutOverride) {
        // Editing keys are the box's own, even where the window has shortcuts.
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const QKeySequence::StandardKey kOwn[] = {QKeySequence::Copy,
                                                  QKeySequence::Cut,
                                                  QKeySequence::Paste,
                                                  QKeySequence::SelectAll,
                                                  QKeySequence::Save,
                                                  QKeySequence::Delete,
                                                  QKeySequence::DeleteStartOfWord,
                                                  QKeySequence::DeleteEndOfWord,
                                                  QKeySequence::MoveToStartOfLine,
                                                  QKeySequence::MoveToEndOfLine,
                                                  QKeySequence::MoveToStartOfDocument,
                                                  QKeySequence::MoveToEndOfDocument,
                                                  QKeySequence::Find,
                                                  QKeySequence::FindNext,
                                                  QKeySequence::FindPrevious};
        // Backspace is claimed whatever its modifiers. Printable text is claimed without Ctrl, Alt
        // or Meta, which leaves Alt with a letter free for the window's menus.
        bool bOwn =
            pKey->key() == Qt::Key_Backspace || IsRedoKey(pKey) ||
            pKey->matches(QKeySequence::Undo) ||
            (!pKey->text().isEmpty() && pKey->text().at(0).isPrint() &&
             !(pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
        for (const QKeySequence::StandardKey key : kOwn)
            bOwn = bOwn || pKey->matches(key);
        if (bOwn) {
            pEvent->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(pEvent);
}

// The clipboard takes ownership of the data object. That holds a clip of the text as it is now,
// and decodes it when somebody asks for the text, not here.
void CEditBox::Copy() const {
    if (HasSelection())
        QGuiApplication::clipboard()->setMimeData(
            new CClipData(m_text.Copy(SelectionStart(), SelectionEnd())));
}

void CEditBox::Cut() {
    if (m_bReadOnly || !HasSelection())
        return;
    // Has to come first: after the deletion there is no selection left to copy.
    Copy();
    DeleteSelection();
}

void CEditBox::Paste() {
    PasteFrom(false);
}

// Serves both the clipboard and, with bSelection, the separate selection that some desktops paste
// with the middle button. pClip points either at made or at a clip held by the clipboard's data,
// so it is good only while that data stays in place.
void CEditBox::PasteFrom(bool bSelection) {
    if (m_bReadOnly)
        return;
    // What a box of this program put there goes in as its pieces; a text
    // from elsewhere is converted once, into a chunk of its own.
    const QClipboard::Mode mode = bSelection ? QClipboard::Selection : QClipboard::Clipboard;
    QClipboard* pClipboard = QGuiApplication::clipboard();
    const QMimeData* pData = pClipboard->mimeData(mode);
    CTextClip made;
    const CTextClip* pClip = &made;
    // The clipboard may have no data object at all; both casts then give null and the text branch
    // finds an empty string.
    if (const auto* pOwn = dynamic_cast<const CClipData*>(pData)) {
        pClip = &pOwn->Clip();
    } else if (const auto* pSelection = dynamic_cast<const CSelectionData*>(pData)) {
        made = pSelection->Clip();
    } else {
        const QString text = pClipboard->text(mode);
        if (!text.isEmpty()) {
            CSharedText bytes = wirelet::SharedFromWidgetText(text);
            // Read before bytes is moved into the chunk, since its length cannot be relied on
            // afterwards. The one piece runs from 0 to this length.
            const std::size_t nLength = bytes.Length();
            made = CTextClip(CSharedText(),
                             {{std::make_shared<const CTextChunk>(std::move(bytes)), 0, nLength}});
        }
    }
    // An empty clip changes nothing: going on would delete the selection and put nothing in its
    // place.
    if (pClip->Length() > 0)
        Edit(SelectionStart(), SelectionEnd(), *pClip);
}

// Unlike Copy, this hands over a reference to the box, not the text: the selection is read when
// somebody pastes it. That keeps it cheap enough to call on each step of a drag. The const_cast is
// there because the data object takes a non-const box.
void CEditBox::CopyToSelection() const {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (HasSelection() && pClipboard->supportsSelection())
        pClipboard->setMimeData(new CSelectionData(const_cast<CEditBox*>(this)),
                                QClipboard::Selection);
}

void CEditBox::mousePressEvent(QMouseEvent* pEvent) {
    const std::size_t nPos = PositionAt(pEvent->position().toPoint());
    if (pEvent->button() == Qt::LeftButton) {
        const bool bExtend = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
        // With Shift the old anchor stays and the selection is stretched or shrunk to the click;
        // without it anchor and caret both go to the click.
        SetSelection(bExtend ? m_nAnchor : nPos, nPos);
        m_bDragging = true;
        m_lastDragPoint = pEvent->position().toPoint();
    } else if (pEvent->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        SetSelection(nPos, nPos);
        PasteFrom(true);
    }
}

void CEditBox::mouseMoveEvent(QMouseEvent* pEvent) {
    if (!m_bDragging || !(pEvent->buttons() & Qt::LeftButton))
        return;
    m_lastDragPoint = pEvent->position().toPoint();
    SetSelection(m_nAnchor, PositionAt(m_lastDragPoint));
    // Outside the view the timer takes over, as a pointer held still sends no more move events. A
    // running timer is left alone: restarting it on each move would keep pushing its next tick
    // away.
    if (viewport()->rect().contains(m_lastDragPoint))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kAutoScrollMs, this);
}

// One tick of the drag timer. It stops itself once the drag has ended or the pointer is back
// inside, where mouseMoveEvent does the work.
void CEditBox::AutoScroll() {
    const QRect area = viewport()->rect();
    if (!m_bDragging || area.contains(m_lastDragPoint)) {
        m_dragScroll.stop();
        return;
    }
    // Scrolls one step towards the pointer, then extends the selection to
    // the position now under it.
    if (m_lastDragPoint.y() < area.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_lastDragPoint.y() > area.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Tested apart from the vertical direction, so a pointer beyond a corner scrolls both ways in
    // one tick.
    if (m_lastDragPoint.x() < area.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_lastDragPoint.x() > area.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The pointer is drawn in to the nearest point of the view. In a view of 400 by 300 at the
    // origin, a pointer at 450, 320 counts as 399, 299.
    const QPoint inside(std::clamp(m_lastDragPoint.x(), area.left(), area.right()),
                        std::clamp(m_lastDragPoint.y(), area.top(), area.bottom()));
    // The caret is set directly and the anchor stays, so the steps that go with a changed
    // selection follow by hand: the desktop's selection, the repaint and the observers. False
    // tells them that no text changed.
    m_nCaret = PositionAt(inside);
    CopyToSelection();
    viewport()->update();
    TellObservers(false);
}

void CEditBox::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (pEvent->button() == Qt::LeftButton) {
        m_bDragging = false;
        m_dragScroll.stop();
    }
}

// Qt sends this in place of the second press, and m_bDragging stays false here. Moving the mouse
// before the button is let go therefore leaves the word selected.
void CEditBox::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return;
    SelectWordAt(PositionAt(pEvent->position().toPoint()));
}

void CEditBox::contextMenuEvent(QContextMenuEvent* pEvent) {
    // The window is the menu's parent, so that screen readers find the open
    // menu among the window's children.
    QMenu menu(window());
    AppendMenuItems(menu);
    // Runs until the menu closes, so the menu may live on the stack. A menu opened from the
    // keyboard has no useful pointer position and goes to the caret.
    menu.exec(pEvent->reason() == QContextMenuEvent::Mouse ? pEvent->globalPos() : MenuPoint());
}

// The point just below the caret, in screen coordinates. If the caret is scrolled out of sight,
// the view's top left corner is used, so the menu still opens at the box.
QPoint CEditBox::MenuPoint() const {
    const QRect caret = CaretRect(m_nCaret);
    const QPoint point =
        viewport()->rect().contains(caret.bottomLeft()) ? caret.bottomLeft() : QPoint(0, 0);
    return viewport()->mapToGlobal(point);
}

// What is enabled is worked out once, as the menu opens. Commands that change the text are off in
// a read-only box, while copying, finding and saving stay available.
void CEditBox::AppendMenuItems(QMenu& menu) {
    QAction* pUndo = menu.addAction(QStringLiteral("&Undo"), this, [this] { Undo(); });
    pUndo->setShortcut(QKeySequence::Undo);
    pUndo->setEnabled(!m_bReadOnly && m_text.CanUndo());
    QAction* pRedo = menu.addAction(QStringLiteral("&Redo"), this, [this] { Redo(); });
    pRedo->setShortcut(QKeySequence::Redo);
    pRedo->setEnabled(!m_bReadOnly && m_text.CanRedo());
    menu.addSeparator();
    const bool bSelection = HasSelection();
    QAction* pCut = menu.addAction(QStringLiteral("Cu&t"), this, [this] { Cut(); });
    pCut->setShortcut(QKeySequence::Cut);
    pCut->setEnabled(bSelection && !m_bReadOnly);
    QAction* pCopy = menu.addAction(QStringLiteral("&Copy"), this, [this] { Copy(); });
    pCopy->setShortcut(QKeySequence::Copy);
    pCopy->setEnabled(bSelection);
    QAction* pPaste = menu.addAction(QStringLiteral("&Paste"), this, [this] { Paste(); });
    pPaste->setShortcut(QKeySequence::Paste);
    // A copy of the box's own is known to hold text without making it.
    QClipboard* pClipboard = QGuiApplication::clipboard();
    pPaste->setEnabled(!m_bReadOnly && (dynamic_cast<const CClipData*>(pClipboard->mimeData()) ||
                                        !pClipboard->text().isEmpty()));
    QAction* pDelete =
        menu.addAction(QStringLiteral("Delete"), this, [this] { DeleteSelection(); });
    pDelete->setEnabled(bSelection && !m_bReadOnly);
    menu.addSeparator();
    QAction* pAll = menu.addAction(QStringLiteral("Select All"), this, [this] { SelectAll(); });
    pAll->setShortcut(QKeySequence::SelectAll);
    pAll->setEnabled(m_text.Length() > 0);
    menu.addAction(QStringLiteral("&Find..."), this, [this] { OpenFind(); })
        ->setShortcut(QKeySequence::Find);
    QAction* pSave = menu.addAction(QStringLiteral("Save &As..."), this, [this] { SaveAs(); });
    pSave->setShortcut(QKeySequence::Save);
}

// Text still being composed is kept in m_preedit and not in m_text; it enters the text when the
// input method commits it.
void CEditBox::inputMethodEvent(QInputMethodEvent* pEvent) {
    if (m_bReadOnly) {
        pEvent->ignore();
        return;
    }
    if (!pEvent->commitString().isEmpty() || pEvent->replacementLength() > 0) {
        const CString bytes = wirelet::FromWidgetText(pEvent->commitString(), false);
        Type(bytes.View());
    }
    // Layouts are dropped and the view repainted just when the composed string differs, as an
    // event may come without changing it.
    if (m_preedit != pEvent->preeditString()) {
        m_preedit = pEvent->preeditString();
        ForgetLayouts();
        viewport()->update();
    }
    pEvent->accept();
}

// Surrounding text, cursor and anchor are all given relative to the caret's line. The three must
// keep that common base, or the input method would look at the wrong place in the text.
QVariant CEditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const std::size_t nLine = m_text.LineOf(m_nCaret);
    const std::size_t nStart = m_text.LineStart(nLine);
    switch (query) {
    case Qt::ImEnabled:
        return !m_bReadOnly;
    case Qt::ImCursorRectangle:
        // The caret is measured in the viewport, while Qt expects coordinates of the whole widget,
        // so the viewport's place in it is added.
        return CaretRect(m_nCaret).translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return LineLayout(nLine).TextOf(0, m_text.LineEnd(nLine) - nStart);
    case Qt::ImCursorPosition:
        // Counted in UTF-16 units, not bytes: if the three bytes before the caret decode to two
        // units, the answer is 2.
        return static_cast<int>(LineLayout(nLine).TextOf(0, m_nCaret - nStart).size());
    case Qt::ImAnchorPosition: {
        // The anchor may lie on another line and is drawn to the nearer end of this one. For a
        // line from 100 to 150, an anchor at 20 counts as 100 and one at 400 as 150.
        const std::size_t nAnchor = std::clamp(m_nAnchor, nStart, m_text.LineEnd(nLine));
        return static_cast<int>(LineLayout(nLine).TextOf(0, nAnchor - nStart).size());
    }
    case Qt::ImCurrentSelection:
        // Input methods want a few words around the caret, never a whole log.
        return DisplayText(SelectionStart(),
                           std::min(SelectionEnd(), SelectionStart() + kImTextBytes));
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
