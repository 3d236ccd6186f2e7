/*
 * Forwards plain function calls on a QWidget to the CEditBox behind it, so that callers need not
 * know that class. Each function first casts the widget through BoxOf, and a null result selects
 * the answer for a widget of another kind. No state is kept here: text, history and handlers are
 * the box's own.
 */
#include "platform/editbox/EditBoxControl.h"

#include "view/EditBox.h"
#include "view/EditBoxAccessible.h"

#include <QApplication>

namespace {

// The cast gives null for a null pointer as well as for another kind of widget, so one test in the
// caller covers both.
CEditBox* BoxOf(QWidget* pWidget) {
    return dynamic_cast<CEditBox*>(pWidget);
}

const CEditBox* BoxOf(const QWidget* pWidget) {
    return dynamic_cast<const CEditBox*>(pWidget);
}

} // namespace

QWidget* wirelet::CreateEditBox(QWidget* pParent, const EditBoxStyle& style) {
    auto* pBox = new CEditBox(pParent);
    pBox->SetReadOnly(style.bReadOnly);
    pBox->setFrameShape(style.bBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    // Always on or always off, not as needed: the style decides whether a bar shows, not the
    // length of the text.
    pBox->setVerticalScrollBarPolicy(style.bVerticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    pBox->setHorizontalScrollBarPolicy(style.bHorizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    return pBox;
}

bool wirelet::IsEditBox(const QWidget* pWidget) {
    return BoxOf(pWidget) != nullptr;
}

CString wirelet::EditBoxText(const QWidget* pWidget) {
    const CEditBox* pBox = BoxOf(pWidget);
    return pBox ? CString(pBox->Text().Bytes(0, pBox->Text().Length())) : CString();
}

bool wirelet::EditBoxShowsTextOf(const QWidget* pWidget, const CString& strText) {
    const CEditBox* pBox = BoxOf(pWidget);
    return pBox && pBox->ShowsTextOf(strText);
}

void wirelet::ShowEditBoxText(QWidget* pWidget, const CString& strText) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->ShowText(strText);
}

void wirelet::ShowEditBoxGrownText(QWidget* pWidget, const CString& strText) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->ShowGrownText(strText);
}

void wirelet::WriteEditBoxText(QWidget* pWidget, CString& strText) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->WriteTextTo(strText);
}

void wirelet::SetEditBoxChangeHandler(QWidget* pWidget, std::function<void()> onChange) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->SetChangeHandler(std::move(onChange));
}

void wirelet::SetEditBoxRecordFormat(QWidget* pWidget, const CRecordFormat* pFormat) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->SetRecordFormat(pFormat);
}

void wirelet::AppendEditBoxMenuItems(QWidget* pWidget, QMenu& menu) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->AppendMenuItems(menu);
}

QPoint wirelet::EditBoxMenuPoint(const QWidget* pWidget) {
    const CEditBox* pBox = BoxOf(pWidget);
    // The fallback is the widget's top left corner on the screen. It uses pWidget itself, so here
    // the pointer must not be null.
    return pBox ? pBox->MenuPoint() : pWidget->mapToGlobal(QPoint(0, 0));
}

void wirelet::SelectAllEditBoxText(QWidget* pWidget) {
    if (CEditBox* pBox = BoxOf(pWidget))
        pBox->SelectAll();
}

// Goes through all widgets of the application, whatever window they belong to, and adds up what
// each box reports for its history.
std::uint64_t wirelet::DropEditBoxHistories() {
    std::uint64_t nBytes = 0;
    for (QWidget* pWidget : QApplication::allWidgets())
        if (CEditBox* pBox = BoxOf(pWidget))
            nBytes += pBox->ForgetHistory();
    return nBytes;
}
