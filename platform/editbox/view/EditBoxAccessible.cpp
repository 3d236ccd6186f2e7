/*
 * Gives screen readers the text of an edit box and tells them when it changes. The box counts in
 * bytes while readers count in UTF-16 units, so offsets pass through a map that is built at the
 * first question and brought up to date by Follow before it is used. Text changes are merely
 * collected as they happen; view changes start a short timer, and when it fires Report sends at
 * most one merged text event, then caret and selection as needed. Requests that edit or select go
 * back to the box as selections and replacements.
 */
#include "view/EditBoxAccessible.h"

#include "model/ReaderText.h"
#include "model/WordScanner.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/text/TextCodec.h"
#include "view/LineLayout.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// One frame: screen readers hear of changes at most this often.
constexpr int kFrameMs = 16;

QAccessibleInterface* EditBoxFactory(const QString&, QObject* pObject) {
    // The box has no meta-object of its own: it comes as its Qt base class.
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    // The class name that Qt passes is not looked at; the two casts decide. An object that is not
    // both a widget and a readable box gets null, which leaves it to Qt's other factories.
    if (auto* pView = dynamic_cast<CReadableBox*>(pObject); pWidget && pView)
        return new CEditBoxAccessible(pWidget, *pView);
    return nullptr;
}

// Qt's accessibility calls count in int, so a larger offset is held at INT_MAX: 3,000,000,000
// comes out as 2,147,483,647 and does not wrap to a negative number.
int ToOffset(std::size_t n) {
    return static_cast<int>(std::min<std::size_t>(n, INT_MAX));
}

// QChar and char16_t are both 16 bits wide, so the units can be read in place; the QString holds
// its own copy and may outlive the argument.
QString ToQString(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace

CEditBoxAccessible::CEditBoxAccessible(QWidget* pWidget, CReadableBox& view)
    : QAccessibleWidget(pWidget, QAccessible::EditableText), m_view(view),
      m_changes(view.Text().Length()) {
    m_report.setSingleShot(true);
    m_report.setInterval(kFrameMs);
    QObject::connect(&m_report, &QTimer::timeout, [this] {
        // Cleared before Report runs, so that a text change signalled meanwhile counts for the
        // next report.
        const bool bText = m_bTextReport;
        m_bTextReport = false;
        if (QAccessible::isActive())
            Report(bText);
    });
    view.Text().Subscribe(*this, m_textSubscription);
    view.Subscribe(*this, m_viewSubscription);
}

// Recorded even while no screen reader is active, unlike view changes: a map once built must learn
// of what happened since. The map itself is left alone until Follow.
void CEditBoxAccessible::TextChanged(const CEditText::Change& change) {
    m_changes.Add(change, m_view.Text().Length());
}

void CEditBoxAccessible::ViewChanged(bool bTextShown) {
    if (!QAccessible::isActive())
        return;
    m_bTextReport = m_bTextReport || bTextShown;
    // A running timer is not restarted, or a steady stream of changes would put the report off for
    // as long as it lasted.
    if (!m_report.isActive())
        m_report.start();
}

QAccessible::State CEditBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const bool bReadOnly = m_view.IsReadOnly();
    state.editable = !bReadOnly;
    state.readOnly = bReadOnly;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

// The casts name the exact base before the pointer becomes void*: with several base classes the
// addresses differ, and Qt casts the result straight back to the interface it asked for.
void* CEditBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void CEditBoxAccessible::Follow() const {
    const CEditText& text = m_view.Text();
    // Taken even when the map is not built yet: Build reads the text as it is now, so a change
    // collected earlier must not be applied on top of it.
    const std::optional<CEditText::Change> change = m_changes.Take(text.Length());
    if (!m_map.IsBuilt()) {
        m_map.Build(text);
        m_nReportedUnits = m_map.Units();
        m_bChangePending = false;
        return;
    }
    if (!change)
        return;
    // Must be read before Apply, which moves the map on to the new text.
    const std::size_t nOldUnits = m_map.Units();
    const CReaderOffsetMap::UnitChange units = m_map.Apply(text, *change);
    if (units.nRemoved == 0 && units.nInserted == 0)
        return;
    // The units after a change are the same before and after it: one
    // stretch, counted from the end, covers every change not yet reported.
    const std::size_t nTail = nOldUnits - units.nOffset - units.nRemoved;
    // Say 100 units were reported. Inserting 5 at 40 gives start 40 and tail 60; removing 3 at 10
    // from the 105 then gives tail 92, so the stretch keeps start 10 and tail 60. Report works out
    // 100 - 60 - 10 = 30 units removed and, from the 102 now there, 32 inserted.
    m_nChangeStart = m_bChangePending ? std::min(m_nChangeStart, units.nOffset) : units.nOffset;
    m_nChangeTail = m_bChangePending ? std::min(m_nChangeTail, nTail) : nTail;
    m_bChangePending = true;
}

std::size_t CEditBoxAccessible::OffsetOf(std::size_t nPos) const {
    Follow();
    return m_map.OffsetOf(m_view.Text(), nPos);
}

std::size_t CEditBoxAccessible::PositionOf(int nOffset) const {
    Follow();
    return m_map.PositionOf(m_view.Text(), static_cast<std::size_t>(std::max(nOffset, 0)));
}

int CEditBoxAccessible::characterCount() const {
    Follow();
    return ToOffset(m_map.Units());
}

QString CEditBoxAccessible::text(int nStart, int nEnd) const {
    const int nCount = characterCount();
    nStart = std::clamp(nStart, 0, nCount);
    nEnd = std::clamp(nEnd, 0, nCount);
    if (nStart >= nEnd)
        return QString();
    // Only the units given out are decoded: a request for the whole of a
    // long log costs what a request for its first kMaxTextUnits does.
    const bool bCut = static_cast<std::size_t>(nEnd - nStart) > kMaxTextUnits;
    if (bCut)
        nEnd = nStart + static_cast<int>(kMaxTextUnits);
    const CEditText& text = m_view.Text();
    std::size_t nInside = 0;
    // An offset may fall between the two halves of a surrogate pair. The position is then the
    // start of that character, and nInside says how many decoded units to skip.
    const std::size_t nFrom = m_map.PositionOf(text, static_cast<std::size_t>(nStart), &nInside);
    std::size_t nEndInside = 0;
    std::size_t nTo = m_map.PositionOf(text, static_cast<std::size_t>(nEnd), &nEndInside);
    // An end inside a character would leave that character out, so up to four more bytes are
    // decoded; mid() drops the units beyond nEnd.
    if (nEndInside > 0)
        nTo = std::min(text.Length(), nTo + 4);
    std::u16string units;
    wirelet::AppendReaderText(text.Bytes(nFrom, nTo), units);
    QString answer = ToQString(units).mid(static_cast<qsizetype>(nInside), nEnd - nStart);
    // Applies just to a cut made here: a caller that itself asked to end inside a pair gets the
    // half it asked for.
    if (bCut && !answer.isEmpty() && answer.back().isHighSurrogate())
        answer.chop(1);
    return answer;
}

QString CEditBoxAccessible::TextOfBounds(int* pnStart, int* pnEnd) const {
    // A stretch longer than one answer ends where its answer does.
    QString answer = text(*pnStart, *pnEnd);
    *pnEnd = std::min(*pnEnd, *pnStart + static_cast<int>(answer.size()));
    return answer;
}

void CEditBoxAccessible::WordAt(std::size_t nPos, int* pnStart, int* pnEnd) const {
    // The box's own word moves and double click use the same KindOf, so a reader's words are split
    // by the same rule.
    const CWordScanner::Span word = CWordScanner(m_view.Text(), CLineLayout::KindOf).WordAt(nPos);
    *pnStart = ToOffset(OffsetOf(word.nFrom));
    *pnEnd = ToOffset(OffsetOf(word.nTo));
}

void CEditBoxAccessible::BoundsAt(int nOffset, QAccessible::TextBoundaryType boundary, int* pnStart,
                                  int* pnEnd) const {
    const int nCount = characterCount();
    nOffset = std::clamp(nOffset, 0, nCount);
    const CEditText& text = m_view.Text();
    const std::size_t nPos = PositionOf(nOffset);
    switch (boundary) {
    // NextPosition steps over a whole character of the box, so the stretch can be longer than one
    // unit.
    case QAccessible::CharBoundary:
        *pnStart = ToOffset(OffsetOf(nPos));
        *pnEnd = ToOffset(OffsetOf(m_view.NextPosition(nPos)));
        break;
    case QAccessible::WordBoundary:
        WordAt(nPos, pnStart, pnEnd);
        break;
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: {
        // Lines do not wrap: a line, a paragraph and (as near as the box
        // knows) a sentence are the same, without their line break.
        const std::size_t nLine = text.LineOf(nPos);
        *pnStart = ToOffset(OffsetOf(text.LineStart(nLine)));
        *pnEnd = ToOffset(OffsetOf(text.LineEnd(nLine)));
        break;
    }
    case QAccessible::NoBoundary:
        *pnStart = 0;
        *pnEnd = nCount;
        break;
    }
}

QString CEditBoxAccessible::textAtOffset(int nOffset, QAccessible::TextBoundaryType boundary,
                                         int* pnStart, int* pnEnd) const {
    BoundsAt(nOffset, boundary, pnStart, pnEnd);
    return TextOfBounds(pnStart, pnEnd);
}

QString CEditBoxAccessible::textBeforeOffset(int nOffset, QAccessible::TextBoundaryType boundary,
                                             int* pnStart, int* pnEnd) const {
    int nAtStart = 0;
    int nAtEnd = 0;
    BoundsAt(nOffset, boundary, &nAtStart, &nAtEnd);
    if (nAtStart <= 0) {
        *pnStart = *pnEnd = 0;
        return QString();
    }
    BoundsAt(nAtStart - 1, boundary, pnStart, pnEnd);
    return TextOfBounds(pnStart, pnEnd);
}

QString CEditBoxAccessible::textAfterOffset(int nOffset, QAccessible::TextBoundaryType boundary,
                                            int* pnStart, int* pnEnd) const {
    const int nCount = characterCount();
    int nAtStart = 0;
    int nAtEnd = 0;
    BoundsAt(nOffset, boundary, &nAtStart, &nAtEnd);
    BoundsAt(nAtEnd, boundary, pnStart, pnEnd);
    // A line ends before its line break, which still belongs to it.
    if (*pnStart < nAtEnd && nAtEnd < nCount)
        BoundsAt(nAtEnd + 1, boundary, pnStart, pnEnd);
    // Still the stretch we started from, so nothing follows it: the answer is empty, at the end of
    // the text.
    if (*pnStart < nAtEnd) {
        *pnStart = *pnEnd = nCount;
        return QString();
    }
    return TextOfBounds(pnStart, pnEnd);
}

void CEditBoxAccessible::selection(int nSelection, int* pnStart, int* pnEnd) const {
    *pnStart = *pnEnd = 0;
    if (nSelection != 0 || !m_view.HasSelection())
        return;
    *pnStart = ToOffset(OffsetOf(m_view.SelectionStart()));
    *pnEnd = ToOffset(OffsetOf(m_view.SelectionEnd()));
}

int CEditBoxAccessible::selectionCount() const {
    return m_view.HasSelection() ? 1 : 0;
}

// The box has a single selection, so adding one replaces it.
void CEditBoxAccessible::addSelection(int nStart, int nEnd) {
    setSelection(0, nStart, nEnd);
}

void CEditBoxAccessible::removeSelection(int nSelection) {
    if (nSelection == 0)
        m_view.SetSelection(m_view.Caret(), m_view.Caret());
}

void CEditBoxAccessible::setSelection(int nSelection, int nStart, int nEnd) {
    if (nSelection == 0)
        m_view.SetSelection(PositionOf(nStart), PositionOf(nEnd));
}

int CEditBoxAccessible::cursorPosition() const {
    return ToOffset(OffsetOf(m_view.Caret()));
}

void CEditBoxAccessible::setCursorPosition(int nOffset) {
    const std::size_t nPos = PositionOf(nOffset);
    m_view.SetSelection(nPos, nPos);
}

QRect CEditBoxAccessible::characterRect(int nOffset) const {
    const CEditText& text = m_view.Text();
    const std::size_t nPos = PositionOf(nOffset);
    const QRect caret = m_view.CaretRect(nPos);
    int nWidth = caret.width();
    const std::size_t nNext = m_view.NextPosition(nPos);
    // The width reaches to the next caret place, so a caret at x 40 with the next at 48 gives 8.
    // At a line's end the next place is on another line, and the caret's own width stands.
    if (nNext > nPos && text.LineOf(nNext) == text.LineOf(nPos))
        nWidth = std::max(nWidth, m_view.CaretRect(nNext).x() - caret.x());
    const QRect rect(caret.topLeft(), QSize(nWidth, caret.height()));
    return rect.translated(m_view.Viewport()->mapToGlobal(QPoint(0, 0)));
}

int CEditBoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = m_view.Viewport()->mapFromGlobal(point);
    if (!m_view.Viewport()->rect().contains(local))
        return -1;
    return ToOffset(OffsetOf(m_view.PositionAt(local)));
}

void CEditBoxAccessible::scrollToSubstring(int nStart, int) {
    m_view.ScrollToShow(PositionOf(nStart));
}

QString CEditBoxAccessible::attributes(int, int* pnStart, int* pnEnd) const {
    // Plain text: one run without attributes.
    *pnStart = 0;
    *pnEnd = characterCount();
    return QString();
}

// All edits by a reader come through here. Read-only is tested first, since selecting the range
// would otherwise move the user's selection for an edit that is refused.
void CEditBoxAccessible::Replace(int nStart, int nEnd, const QString& text) {
    if (m_view.IsReadOnly())
        return;
    m_view.SetSelection(PositionOf(nStart), PositionOf(nEnd));
    const CString bytes = wirelet::FromWidgetText(text, true);
    m_view.ReplaceSelection(bytes.View());
}

void CEditBoxAccessible::deleteText(int nStart, int nEnd) {
    Replace(nStart, nEnd, QString());
}

void CEditBoxAccessible::insertText(int nOffset, const QString& text) {
    Replace(nOffset, nOffset, text);
}

void CEditBoxAccessible::replaceText(int nStart, int nEnd, const QString& text) {
    Replace(nStart, nEnd, text);
}

void CEditBoxAccessible::Report(bool bText) {
    QWidget* pBox = widget();
    Follow();
    bool bCaretReport = bText;
    if (m_bChangePending) {
        // Cleared, like the unit count below is renewed, before events go out: a reader may answer
        // an event with questions, and those run Follow again.
        m_bChangePending = false;
        bCaretReport = true;
        const std::size_t nUnits = m_map.Units();
        const std::size_t nRemoved = m_nReportedUnits - m_nChangeTail - m_nChangeStart;
        const std::size_t nInserted = nUnits - m_nChangeTail - m_nChangeStart;
        m_nReportedUnits = nUnits;
        // The start of what went in (for a log, its newest lines), and as
        // many spaces as went out, both cut to kReportedUnits.
        const int nStart = ToOffset(m_nChangeStart);
        QString inserted =
            text(nStart, ToOffset(m_nChangeStart + std::min(nInserted, kReportedUnits)));
        if (!inserted.isEmpty() && inserted.back().isHighSurrogate())
            inserted.chop(1);
        // The removed text is already gone from the box by now, so its length is all that can be
        // told.
        const QString removed(static_cast<qsizetype>(std::min(nRemoved, kReportedUnits)),
                              QLatin1Char(' '));
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent event(pBox, nStart, inserted);
            QAccessible::updateAccessibility(&event);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(pBox, nStart, removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(pBox, nStart, removed, inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    const std::size_t nCaret = OffsetOf(m_view.Caret());
    if (bCaretReport || nCaret != m_nReportedCaret) {
        m_nReportedCaret = nCaret;
        QAccessibleTextCursorEvent event(pBox, ToOffset(nCaret));
        QAccessible::updateAccessibility(&event);
    }
    // No selection is told as 0 to 0, so that dropping one counts as a change too.
    const std::size_t nSelStart = m_view.HasSelection() ? OffsetOf(m_view.SelectionStart()) : 0;
    const std::size_t nSelEnd = m_view.HasSelection() ? OffsetOf(m_view.SelectionEnd()) : 0;
    if (nSelStart != m_nReportedSelStart || nSelEnd != m_nReportedSelEnd) {
        m_nReportedSelStart = nSelStart;
        m_nReportedSelEnd = nSelEnd;
        QAccessibleTextSelectionEvent event(pBox, ToOffset(nSelStart), ToOffset(nSelEnd));
        // The event takes the selection's end for the caret unless told otherwise, but a selection
        // made backwards has its caret at the start.
        event.setCursorPosition(ToOffset(nCaret));
        QAccessible::updateAccessibility(&event);
    }
}

void wirelet::InstallEditBoxAccessibility() {
    // A static local is initialised once, so calling this again does not install the factory a
    // second time.
    static const bool bInstalled = [] {
        QAccessible::installFactory(EditBoxFactory);
        return true;
    }();
    (void)bInstalled;
}
