/*
 * Draws and edits a text of possibly huge size, laying out only the lines that are shown or
 * measured. Positions are byte offsets into m_text; the vertical scroll bar counts lines, the
 * horizontal one pixels. Edits made here go through m_text, whose change notice reaches
 * TextChanged, and then through Edited, which sets the caret, scrolls to it and tells observers.
 * Text shown from outside goes through ShowText or ShowGrownText to ShowFrame, which limits
 * painting to one a frame. Line layouts are kept in m_layouts, and m_widest holds the greatest
 * width measured so far, from which the horizontal range comes.
 */
#include "view/EditBox.h"

#include "platform/text/TextCodec.h"
#include "view/LineLayout.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The space between the frame and the text, as the stock text editors keep.
constexpr int kMargin = 4;
// At most this many laid out lines are kept.
constexpr std::size_t kKeptLayouts = 512;
// One frame: text put in shows at most this often.
constexpr int kFrameMs = 16;
// Typing after a pause this long is an undo step of its own.
constexpr qint64 kTypingPauseMs = 1000;

} // namespace

CEditBox::CEditBox(QWidget* pParent) : QAbstractScrollArea(pParent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollBars();
    m_text.Subscribe(*this, m_textSubscription);
}

// Defined where CLineLayout is a complete type, which destroying the layouts held by unique_ptr
// needs.
CEditBox::~CEditBox() = default;

void CEditBox::ShowText(const CString& strText) {
    // Lines below text put in front keep their layouts and widths.
    if (!m_text.Show(strText))
        m_widest = 0;
    // Offsets into the former text mean nothing in the new one, so both ends go to 0. The scroll
    // bars can go to 0 before their ranges are brought up to date, as 0 is the minimum of both.
    m_nCaret = m_nAnchor = 0;
    m_preferredX = -1;
    m_bScrollBarsStale = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    ShowFrame();
    TellObservers(true);
}

// Keeps the caret, the selection and the lines in view on the same text when the new text is the
// old one with more in front. When ShowGrown refuses, the text is shown afresh from the top; when
// nothing was added, nothing is drawn or told.
void CEditBox::ShowGrownText(const CString& strText) {
    const std::size_t nOldLength = m_text.Length();
    const std::size_t nOldLines = m_text.LineCount();
    if (!m_text.ShowGrown(strText)) {
        ShowText(strText);
        return;
    }
    const std::size_t nFront = m_text.Length() - nOldLength;
    if (nFront == 0)
        return;
    // Everything after the added bytes moved by their number: with 25 bytes put in front, a caret
    // at 10 goes to 35.
    m_nCaret += nFront;
    m_nAnchor += nFront;
    // A box scrolled to the top stays there and shows the new lines. Otherwise the top line moves
    // on by the lines added: 40 becomes 43 when three came in front. The range must grow first,
    // because setValue cuts its argument to the range.
    if (const std::size_t nTop = TopLine(); nTop > 0) {
        UpdateScrollBars();
        const std::size_t nTopNow = nTop + m_text.LineCount() - nOldLines;
        verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(nTopNow, INT_MAX)));
    }
    ShowFrame();
    TellObservers(true);
}

void CEditBox::ShowFrame() {
    // Text put in shows at most once a frame, however many events bring it:
    // a crowd of peers logging a line each costs one paint a frame, not one
    // an event. Under a flood, socket events follow each other without a
    // break, and the paint that update() asks for (a low-priority event)
    // would wait for the flood to end: a frame that is due paints at once.
    if (m_frame.isActive())
        return;
    // A box that was never painted counts as due. One painted 5 ms ago gets a timer for the 11 ms
    // left, and calls until then return early.
    const qint64 nSince = m_sincePaint.isValid() ? m_sincePaint.elapsed() : kFrameMs;
    if (nSince >= kFrameMs)
        DrawFrame();
    else
        m_frame.start(static_cast<int>(kFrameMs - nSince), this);
}

void CEditBox::DrawFrame() {
    // A QBasicTimer goes on firing until stopped, and ShowFrame takes an active one to mean that a
    // frame is already on its way.
    m_frame.stop();
    if (m_bScrollBarsStale)
        UpdateScrollBars();
    if (isVisible())
        viewport()->repaint();
    else
        viewport()->update();
}

void CEditBox::WriteTextTo(CString& strText) {
    // Positions stay where they are: the text does not change, only where
    // its bytes are kept.
    m_text.WriteTo(strText);
}

void CEditBox::SetReadOnly(bool bReadOnly) {
    m_bReadOnly = bReadOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !bReadOnly);
}

// LineEnd leaves the line break out, so a position at or inside the break steps to the start of
// the next line. In "ab\r\ncd" the position after 2 is 4.
std::size_t CEditBox::NextPosition(std::size_t nPos) const {
    if (nPos >= m_text.Length())
        return m_text.Length();
    const std::size_t nLine = m_text.LineOf(nPos);
    const std::size_t nStart = m_text.LineStart(nLine);
    const std::size_t nEnd = m_text.LineEnd(nLine);
    if (nPos >= nEnd)
        return nLine + 1 < m_text.LineCount() ? m_text.LineStart(nLine + 1) : m_text.Length();
    return nStart + LineLayout(nLine).NextBoundary(nPos - nStart);
}

std::size_t CEditBox::PreviousPosition(std::size_t nPos) const {
    if (nPos == 0)
        return 0;
    const std::size_t nLine = m_text.LineOf(nPos);
    const std::size_t nStart = m_text.LineStart(nLine);
    if (nPos <= nStart)
        return m_text.LineEnd(nLine - 1);
    return nStart +
           LineLayout(nLine).PreviousBoundary(std::min(nPos, m_text.LineEnd(nLine)) - nStart);
}

// Puts a position past the end at the end, one inside a line break at the end of its line, and one
// inside a character at the start of that character.
std::size_t CEditBox::Snap(std::size_t nPos) const {
    nPos = std::min(nPos, m_text.Length());
    const std::size_t nLine = m_text.LineOf(nPos);
    const std::size_t nStart = m_text.LineStart(nLine);
    const std::size_t nEnd = m_text.LineEnd(nLine);
    return nPos >= nEnd ? nEnd : nStart + LineLayout(nLine).BoundaryAtOrBefore(nPos - nStart);
}

void CEditBox::SetSelection(std::size_t nAnchor, std::size_t nCaret) {
    const std::size_t nOldCaret = m_nCaret;
    const std::size_t nOldAnchor = m_nAnchor;
    m_nAnchor = Snap(nAnchor);
    m_nCaret = Snap(nCaret);
    m_preferredX = -1;
    // The view scrolls to the caret even when nothing moved, but the primary selection is only set
    // again when one of the ends did.
    CaretMoved(nOldCaret != m_nCaret || nOldAnchor != m_nAnchor);
}

void CEditBox::SelectAll() {
    m_nAnchor = 0;
    m_nCaret = m_text.Length();
    CaretMoved(true);
}

void CEditBox::Edit(std::size_t nFrom, std::size_t nTo, std::string_view bytes,
                    CEditText::EditKind kind) {
    // An edit inside one line keeps that line's layout, changed where the
    // edit is; the other lines are laid out again when shown.
    const std::size_t nLine = m_text.LineOf(nFrom);
    // These are taken before the replacement, while nFrom, nTo and the map's keys still speak of
    // the old text. The start of the line holds afterwards too, since no byte before it changes.
    const std::size_t nStart = m_text.LineStart(nLine);
    std::unique_ptr<CLineLayout> pKept;
    // A layout made during composition also carries the composed text, and bytes with a line break
    // would split the line, so neither case reuses one.
    if (m_preedit.isEmpty() && nTo <= m_text.LineEnd(nLine) &&
        bytes.find_first_of("\r\n") == std::string_view::npos) {
        const auto it = m_layouts.find(m_text.Length() - nStart);
        if (it != m_layouts.end() && it->second->Length() == m_text.LineEnd(nLine) - nStart) {
            // The layout leaves the map before the text changes, because TextChanged empties the
            // map for nearly every edit.
            pKept = std::move(it->second);
            m_layouts.erase(it);
        }
    }
    m_text.Replace(nFrom, nTo, bytes, kind);
    if (pKept) {
        // Splice takes offsets from the start of the line, and the key follows the new length. In
        // a text of 100 bytes with a line starting at 10, typing one byte at 15 splices 5, 5, 6
        // and moves the layout from key 90 to key 91.
        pKept->Splice(m_text.Bytes(nStart, m_text.LineEnd(nLine)), nFrom - nStart, nTo - nStart,
                      nFrom - nStart + bytes.size());
        m_widest = std::max(m_widest, pKept->Width());
        m_layouts.emplace(m_text.Length() - nStart, std::move(pKept));
    }
    Edited(nFrom + bytes.size(), nFrom + bytes.size());
}

// A clip may hold line breaks, so no layout is carried over; the lines affected are laid out when
// next needed.
void CEditBox::Edit(std::size_t nFrom, std::size_t nTo, const CTextClip& clip) {
    m_text.Replace(nFrom, nTo, clip);
    Edited(nFrom + clip.Length(), nFrom + clip.Length());
}

// Restarts the clock at each call, so the pause is measured from the key before and not from the
// start of a run. Keys at 0, 800 and 1600 ms make no pause; one at 2700 ms does. The first key
// counts as coming after a pause.
bool CEditBox::PausedBeforeNow() {
    const bool bPaused = !m_sinceTyped.isValid() || m_sinceTyped.elapsed() >= kTypingPauseMs;
    m_sinceTyped.start();
    return bPaused;
}

void CEditBox::Type(std::string_view bytes) {
    if (m_bReadOnly)
        return;
    // The open step has to be closed before the edit, or the new bytes could still join it.
    if (PausedBeforeNow())
        m_text.CloseKeyStep();
    Edit(SelectionStart(), SelectionEnd(), bytes, CEditText::EditKind::Typing);
}

void CEditBox::EraseByKey(bool bForward) {
    if (m_bReadOnly)
        return;
    if (HasSelection()) {
        ReplaceSelection({});
        return;
    }
    if (PausedBeforeNow())
        m_text.CloseKeyStep();
    // The range comes from the caret steps, so a CR LF pair goes as one: Backspace at 4 in
    // "ab\r\ncd" erases bytes 2 and 3.
    const std::size_t nFrom = bForward ? m_nCaret : PreviousPosition(m_nCaret);
    const std::size_t nTo = bForward ? NextPosition(m_nCaret) : m_nCaret;
    Edit(nFrom, nTo, {}, CEditText::EditKind::Erasing);
}

void CEditBox::TakeStep(bool bRedo) {
    if (m_bReadOnly || !(bRedo ? m_text.CanRedo() : m_text.CanUndo()))
        return;
    const CEditText::Change change = bRedo ? m_text.Redo() : m_text.Undo();
    // Leaves what the step put back selected, with the caret at its end: undoing the removal of
    // four bytes at 5 selects 5 to 9. A step that only took bytes out leaves a bare caret.
    Edited(change.nFrom, change.nNewTo);
}

std::size_t CEditBox::ForgetHistory() {
    // Read first, since the count to return is that of the history about to be dropped.
    const std::size_t nBytes = m_text.HistoryBytes();
    m_text.ForgetHistory();
    return nBytes;
}

// The common end of every edit. The positions are stored without Snap, so callers must pass
// character boundaries of the text as it is after the change.
void CEditBox::Edited(std::size_t nAnchor, std::size_t nCaret) {
    m_nAnchor = nAnchor;
    m_nCaret = nCaret;
    m_preferredX = -1;
    UpdateScrollBars();
    TellObservers(true);
    CaretMoved(true);
}

void CEditBox::ReplaceSelection(std::string_view bytes) {
    if (m_bReadOnly)
        return;
    Edit(SelectionStart(), SelectionEnd(), bytes);
}

void CEditBox::DeleteSelection() {
    if (HasSelection())
        ReplaceSelection({});
}

QString CEditBox::DisplayText(std::size_t nFrom, std::size_t nTo) const {
    return wirelet::ToWidgetText(m_text.Bytes(nFrom, nTo), true);
}

const CLineLayout& CEditBox::LineLayout(std::size_t nLine) const {
    // Kept by the distance of the line's start from the end of the text,
    // which text put in front does not change.
    const std::size_t nStart = m_text.LineStart(nLine);
    // With 100 bytes of text, a line starting at 60 has key 40; after 25 bytes are put in front it
    // starts at 85 of 125 and still has key 40.
    const std::size_t nEnd = m_text.LineEnd(nLine);
    const std::size_t nKey = m_text.Length() - nStart;
    auto it = m_layouts.find(nKey);
    // A layout of another length cannot belong to this line. An equal length does not prove equal
    // bytes, so this relies on TextChanged having emptied the map after other edits.
    if (it != m_layouts.end() && it->second->Length() != nEnd - nStart) {
        m_layouts.erase(it);
        it = m_layouts.end();
    }
    if (it == m_layouts.end()) {
        // Emptying the map destroys every layout, so a reference returned earlier must not be used
        // after another call to this method.
        if (m_layouts.size() >= kKeptLayouts)
            m_layouts.clear();
        auto pLine = std::make_unique<CLineLayout>(m_text.Bytes(nStart, nEnd), font());
        const std::size_t nCaretLine = m_text.LineOf(m_nCaret);
        if (!m_preedit.isEmpty() && nCaretLine == nLine)
            pLine->SetPreedit(m_nCaret - nStart, m_preedit);
        // The horizontal range thus grows as wider lines come into view, without measuring the
        // whole text. UpdateScrollBars asks for no layout, so this does not call itself again.
        if (pLine->Width() > m_widest) {
            m_widest = pLine->Width();
            const_cast<CEditBox*>(this)->UpdateScrollBars();
        }
        it = m_layouts.emplace(nKey, std::move(pLine)).first;
    }
    return *it->second;
}

void CEditBox::ForgetLayouts() {
    m_layouts.clear();
}

// Rounded up to whole pixels so that rows do not overlap, and at least 1 because other methods
// divide by it.
int CEditBox::LineHeight() const {
    return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

// Counts whole rows only: a viewport 100 pixels high with rows of 16 gives (100 - 4) / 16 = 6. It
// is never 0, so a very low box can still scroll and page.
int CEditBox::VisibleLines() const {
    return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

std::size_t CEditBox::TopLine() const {
    return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

void CEditBox::UpdateScrollBars() {
    m_bScrollBarsStale = false;
    const int nLines = static_cast<int>(std::min<std::size_t>(m_text.LineCount(), INT_MAX));
    const int nVisible = VisibleLines();
    // The value is the top line, so 1000 lines with 6 visible end at 994, where the last line is
    // the bottom row.
    verticalScrollBar()->setRange(0, std::max(0, nLines - nVisible));
    verticalScrollBar()->setPageStep(nVisible);
    const int nCaretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // A widest line of 300.2 pixels with a caret of 1 needs 301 + 8 + 1 = 310 pixels; in a
    // viewport of 200 the box scrolls up to 110.
    const int nWidth = static_cast<int>(std::ceil(m_widest)) + 2 * kMargin + nCaretWidth;
    horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(QFontMetrics(font()).averageCharWidth() * 2);
}

QRect CEditBox::CaretRect(std::size_t nPos) const {
    const std::size_t nLine = m_text.LineOf(nPos);
    const qreal x = LineLayout(nLine).XOf(nPos - m_text.LineStart(nLine));
    const int nCaretWidth =
        std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    const long long nRow = static_cast<long long>(nLine) - static_cast<long long>(TopLine());
    return QRect(kMargin + static_cast<int>(std::floor(x)) - horizontalScrollBar()->value(),
                 kMargin + static_cast<int>(nRow * LineHeight()), nCaretWidth, LineHeight());
}

std::size_t CEditBox::PositionAt(QPoint point) const {
    // A point above the first row gives row -1, the line before the top one, so a point above the
    // text reaches one line up. The clamp then keeps the line within the text, and needs a line
    // count of at least one.
    const long long nRow = (point.y() - kMargin) >= 0 ? (point.y() - kMargin) / LineHeight() : -1;
    const long long nLine = std::clamp<long long>(static_cast<long long>(TopLine()) + nRow, 0,
                                                  static_cast<long long>(m_text.LineCount()) - 1);
    const auto nAt = static_cast<std::size_t>(nLine);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    return m_text.LineStart(nAt) + LineLayout(nAt).ByteAt(x);
}

void CEditBox::EnsureCaretVisible() {
    if (m_bScrollBarsStale)
        UpdateScrollBars();
    const std::size_t nLine = m_text.LineOf(m_nCaret);
    const std::size_t nTop = TopLine();
    const auto nVisible = static_cast<std::size_t>(VisibleLines());
    if (nLine < nTop)
        verticalScrollBar()->setValue(static_cast<int>(nLine));
    else if (nLine >= nTop + nVisible)
        verticalScrollBar()->setValue(static_cast<int>(nLine + 1 - nVisible));
    // Laying out the line may widen the horizontal range, so this comes before the scroll bar is
    // set. With 300 pixels of width and no scrolling, a caret at 350 scrolls to 150 and lands two
    // thirds across.
    const qreal x = LineLayout(nLine).XOf(m_nCaret - m_text.LineStart(nLine));
    const int nLeft = horizontalScrollBar()->value();
    const int nWidth = viewport()->width() - 2 * kMargin;
    // Horizontal steps of a third of the width, as edit controls scroll.
    if (x < nLeft)
        horizontalScrollBar()->setValue(static_cast<int>(x) - nWidth / 3);
    else if (x >= nLeft + nWidth)
        horizontalScrollBar()->setValue(static_cast<int>(x) - nWidth + nWidth / 3);
}

void CEditBox::CaretMoved(bool bSelectionChanged) {
    // Scrolling comes first, since the input method is asked further down to fetch the caret
    // rectangle, which depends on the scroll position.
    EnsureCaretVisible();
    RestartBlink();
    if (bSelectionChanged)
        CopyToSelection();
    viewport()->update();
    TellObservers(false);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                               Qt::ImAnchorPosition | Qt::ImSurroundingText);
}

void CEditBox::RestartBlink() {
    // The caret shows at once after a move, whatever phase the blinking was in. A flash time of
    // 1000 ms switches it every 500; at zero or below it stays shown.
    m_bCaretShown = true;
    const int nFlash = QApplication::cursorFlashTime();
    if (hasFocus() && nFlash > 0)
        m_blink.start(nFlash / 2, this);
    else
        m_blink.stop();
}

void CEditBox::paintEvent(QPaintEvent* pEvent) {
    // Every paint restarts the clock, also one caused by scrolling or blinking, so ShowFrame
    // counts from the last time the box was really drawn.
    m_sincePaint.start();
    QPainter painter(viewport());
    const QRect area = pEvent->rect();
    const int nHeight = LineHeight();
    const std::size_t nTop = TopLine();
    const int nLeft = horizontalScrollBar()->value();
    const QPalette& palette = this->palette();
    const CLineLayout::Colors colors{palette.color(QPalette::Text),
                                     palette.color(QPalette::Highlight),
                                     palette.color(QPalette::HighlightedText)};
    const std::size_t nSelFrom = SelectionStart();
    const std::size_t nSelTo = SelectionEnd();
    // One row more than fits whole, for the line cut off at the bottom edge.
    const std::size_t nRows = static_cast<std::size_t>(VisibleLines()) + 1;
    for (std::size_t nRow = 0; nRow < nRows && nTop + nRow < m_text.LineCount(); ++nRow) {
        const std::size_t nLine = nTop + nRow;
        const int y = kMargin + static_cast<int>(nRow) * nHeight;
        if (y > area.bottom() || y + nHeight < area.top())
            continue;
        const CLineLayout& line = LineLayout(nLine);
        const std::size_t nStart = m_text.LineStart(nLine);
        // The selection is cut to this line. For a line over bytes 100 to 110, a selection from
        // 105 to 300 gives 5 to 10, and one that lies elsewhere gives an empty range.
        const std::size_t nFrom = std::clamp(nSelFrom, nStart, nStart + line.Length()) - nStart;
        const std::size_t nTo = std::clamp(nSelTo, nStart, nStart + line.Length()) - nStart;
        const QPointF origin(kMargin - nLeft, y);
        line.Draw(painter, origin, nLeft - kMargin, nLeft + viewport()->width(), nFrom, nTo,
                  colors);
        // A selected line break shows as a little selected space.
        if (nSelFrom <= nStart + line.Length() && nSelTo > nStart + line.Length()) {
            const int nSpace = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));
            painter.fillRect(QRectF(origin.x() + line.Width(), y, nSpace, nHeight),
                             colors.highlight);
        }
    }
    // The two conditions together also draw the caret in a read-only box, as long as it has the
    // focus.
    const bool bCaret = hasFocus() && m_bCaretShown && !m_bReadOnly;
    if (bCaret || (hasFocus() && m_bReadOnly && m_bCaretShown)) {
        const QRect caret = CaretRect(m_nCaret);
        if (caret.intersects(area))
            painter.fillRect(caret, colors.text);
    }
}

void CEditBox::resizeEvent(QResizeEvent* pEvent) {
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollBars();
}

// Nothing is moved on screen: paintEvent reads the scroll values and draws the rows from them.
void CEditBox::scrollContentsBy(int, int) {
    viewport()->update();
}

void CEditBox::focusInEvent(QFocusEvent* pEvent) {
    QAbstractScrollArea::focusInEvent(pEvent);
    RestartBlink();
    viewport()->update();
}

void CEditBox::focusOutEvent(QFocusEvent* pEvent) {
    QAbstractScrollArea::focusOutEvent(pEvent);
    m_blink.stop();
    viewport()->update();
}

void CEditBox::changeEvent(QEvent* pEvent) {
    QAbstractScrollArea::changeEvent(pEvent);
    if (pEvent->type() == QEvent::FontChange) {
        // The layouts and m_widest were measured in the old font, and the row height behind the
        // vertical range changes with it. A new palette needs only a repaint, as colors are read
        // while painting.
        ForgetLayouts();
        m_widest = 0;
        UpdateScrollBars();
    }
    if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::PaletteChange ||
        pEvent->type() == QEvent::EnabledChange)
        viewport()->update();
}

void CEditBox::timerEvent(QTimerEvent* pEvent) {
    if (pEvent->timerId() == m_blink.timerId()) {
        m_bCaretShown = !m_bCaretShown;
        // Only the caret's rectangle is redrawn, so blinking does not paint the whole text again.
        viewport()->update(CaretRect(m_nCaret));
    } else if (pEvent->timerId() == m_frame.timerId()) {
        DrawFrame();
    } else if (pEvent->timerId() == m_dragScroll.timerId()) {
        AutoScroll();
    } else {
        QAbstractScrollArea::timerEvent(pEvent);
    }
}

void CEditBox::TextChanged(const CEditText::Change& change) {
    // Layouts are kept by the distance of their line from the end, which
    // text put in front leaves as it was; any other change may move them.
    if (change.nFrom != 0 || change.nOldTo != 0)
        ForgetLayouts();
    // Only marked here: a run of changes between two frames then costs one update, made by
    // DrawFrame or EnsureCaretVisible.
    m_bScrollBarsStale = true;
    if (m_onChange)
        m_onChange();
}

void CEditBox::TellObservers(bool bTextShown) {
    // What screen readers see of the box is made when first asked for; while
    // one listens, it is made now, so that it hears of this change.
    if (QAccessible::isActive())
        QAccessible::queryAccessibleInterface(this);
    NotifyViewChanged(bTextShown);
}

void CEditBox::ScrollToShow(std::size_t nPos) {
    // Asking for the rectangle lays out the line, which may widen the horizontal range before it
    // is used below.
    const QRect caret = CaretRect(nPos);
    const QRect area = viewport()->rect();
    const int nLineHeight = std::max(1, caret.height());
    // The caret rectangle's row, counted from the top line shown.
    const int nRow = caret.top() >= 0 ? caret.top() / nLineHeight
                                      : -((-caret.top() + nLineHeight - 1) / nLineHeight);
    // Rows above the view round away from zero: with rows of 16, a top of -28 is row -2.
    // Downwards, row 10 in a viewport of 100 scrolls by 10 - 6 + 1 = 5 and becomes row 5, whose
    // last pixel is 99.
    if (nRow < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + nRow);
    else if (caret.bottom() > area.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + nRow -
                                      area.height() / nLineHeight + 1);
    // Puts the character a third of the width from the left edge: from no scrolling, one at 500 in
    // a width of 300 scrolls to 400 and shows at 100.
    if (caret.left() < area.left() || caret.right() > area.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + caret.left() -
                                        area.width() / 3);
}
