#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// What screen readers see of an edit box: an editable text with the name the
// dialog gave the box, its text through Qt's text interfaces, and reports of
// what changed, at most once a frame.
//
// The text given out is the box's decoded text with each line break as one
// "\n" (see model/ReaderText.h); offsets are in its UTF-16 units. A
// CReaderOffsetMap turns them into byte positions of the box's text and back,
// following the text's changes in time proportional to what changed, so a log
// of a gigabyte answers as fast as a short one. It hears of them as an
// observer of the text, and of caret and selection moves as one of the box
// (CReadableBox), and reports them at most once a frame. Changes are reported with
// their real offsets and at most kReportedUnits units of text: the desktop
// bridge sends what it is given over the bus as it is, and a screen reader
// wants the change, not the log. A request for text gets at most
// kMaxTextUnits units, from the start of the range asked for, with the
// offsets where the answer ends. Platform-internal.

#include "model/ChangeSpan.h"
#include "model/ReaderOffsetMap.h"
#include "view/ReadableBox.h"

#include <QAccessibleWidget>
#include <QTimer>

#include <cstddef>

class CEditBoxAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface,
                           private CEditTextObserver,
                           private CReadableBoxObserver {
public:
    // pWidget is the box, view the same box as a CReadableBox.
    CEditBoxAccessible(QWidget* pWidget, CReadableBox& view);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface; the widget's texts (name, description) stay.
    using QAccessibleWidget::text;
    void selection(int nSelection, int* pnStart, int* pnEnd) const override;
    int selectionCount() const override;
    void addSelection(int nStart, int nEnd) override;
    void removeSelection(int nSelection) override;
    void setSelection(int nSelection, int nStart, int nEnd) override;
    int cursorPosition() const override;
    void setCursorPosition(int nOffset) override;
    QString text(int nStart, int nEnd) const override;
    QString textBeforeOffset(int nOffset, QAccessible::TextBoundaryType boundary, int* pnStart,
                             int* pnEnd) const override;
    QString textAfterOffset(int nOffset, QAccessible::TextBoundaryType boundary, int* pnStart,
                            int* pnEnd) const override;
    QString textAtOffset(int nOffset, QAccessible::TextBoundaryType boundary, int* pnStart,
                         int* pnEnd) const override;
    int characterCount() const override;
    QRect characterRect(int nOffset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int nStart, int nEnd) override;
    QString attributes(int nOffset, int* pnStart, int* pnEnd) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int nStart, int nEnd) override;
    void insertText(int nOffset, const QString& text) override;
    void replaceText(int nStart, int nEnd, const QString& text) override;

    // At most this many units of a changed text go into a report.
    static constexpr std::size_t kReportedUnits = 4096;
    // At most this many units answer one request for text (one fewer when
    // the last would be the first half of a character of two units). As
    // browsers cut the very long values they hand to screen readers, the box
    // answers a request for the whole of a long log with its start: the
    // bridge copies the answer twice on its way to the bus, a bus message has
    // a limit of its own, and no one listens to more than this at once (over
    // an hour of speech). 64 Ki units take well under a millisecond to make,
    // so a reader that asks for a long line at every caret move stays quick;
    // one that wants more asks again from where the answer ended.
    static constexpr std::size_t kMaxTextUnits = 64 * 1024;

private:
    void TextChanged(const CEditText::Change& change) override;
    void ViewChanged(bool bTextShown) override;
    // Sends what changed since the last report: the text (when bText), the
    // caret, the selection.
    void Report(bool bText);
    // Brings the offsets up to the box's text.
    void Follow() const;
    std::size_t OffsetOf(std::size_t nPos) const;
    std::size_t PositionOf(int nOffset) const;
    // The stretch [*pnStart, *pnEnd) of the given kind at nOffset.
    void BoundsAt(int nOffset, QAccessible::TextBoundaryType boundary, int* pnStart,
                  int* pnEnd) const;
    void WordAt(std::size_t nPos, int* pnStart, int* pnEnd) const;
    // The text of the stretch [*pnStart, *pnEnd), its end moved to where
    // the text given out ends.
    QString TextOfBounds(int* pnStart, int* pnEnd) const;
    void Replace(int nStart, int nEnd, const QString& text);

    CReadableBox& m_view;
    mutable CReaderOffsetMap m_map;
    // The text's changes since the map last followed it.
    mutable CChangeSpan m_changes;
    // What changed and is not yet reported: from unit m_nChangeStart to
    // m_nChangeTail units before the end, in the text as last reported and
    // as it is now.
    mutable bool m_bChangePending = false;
    mutable std::size_t m_nChangeStart = 0;
    mutable std::size_t m_nChangeTail = 0;
    mutable std::size_t m_nReportedUnits = 0;
    std::size_t m_nReportedCaret = 0;
    std::size_t m_nReportedSelStart = 0;
    std::size_t m_nReportedSelEnd = 0;
    // The next report, due within a frame, and whether it is of the text.
    QTimer m_report;
    bool m_bTextReport = false;
    CEditText::Subscription m_textSubscription;
    CReadableBox::Subscription m_viewSubscription;
};
