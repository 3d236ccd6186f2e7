/*
 * Finds the receive box by its control id and reads its size through Qt's accessibility and scroll
 * bar interfaces. The helpers take a plain QWidget and return null, -1 or a fallback where it
 * lacks the interface.
 */
#include "bench/support/ReceiveBox.h"

#include "res/resource.h"
#include "ui/MainDlg.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QScrollBar>
#include <QWidget>

QWidget* ReceiveBox(const CMainDlg& dlg) {
    CWnd* pItem = dlg.GetDlgItem(IDC_RECEIVE);
    return pItem ? pItem->GetWidget() : nullptr;
}

QAbstractScrollArea* BoxScrollArea(QWidget* pBox) {
    return qobject_cast<QAbstractScrollArea*>(pBox);
}

QWidget* BoxViewport(QWidget* pBox) {
    QAbstractScrollArea* pArea = BoxScrollArea(pBox);
    return pArea ? pArea->viewport() : pBox;
}

long BoxCharacters(QWidget* pBox) {
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pBox);
    QAccessibleTextInterface* pText = pAccessible ? pAccessible->textInterface() : nullptr;
    return pText ? pText->characterCount() : -1;
}

long BoxLines(QWidget* pBox) {
    const QAbstractScrollArea* pArea = BoxScrollArea(pBox);
    // A maximum of 0 means that the text fits the page, so the bar cannot tell the number of
    // lines.
    if (!pArea || pArea->verticalScrollBar()->maximum() == 0)
        return -1;
    const QScrollBar* pBar = pArea->verticalScrollBar();
    // The maximum is the top line when scrolled to the end: 970 plus a page of 30 makes 1000
    // lines.
    return static_cast<long>(pBar->maximum()) + pBar->pageStep();
}

CString ReadBoxBack(const CMainDlg& dlg) {
    CString strText;
    if (CWnd* pItem = dlg.GetDlgItem(IDC_RECEIVE))
        pItem->GetWindowText(strText);
    return strText;
}
