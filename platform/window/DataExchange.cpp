#include "platform/window/DataExchange.h"

#include "MultiLineFeed.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "platform/text/ParseUInt.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "platform/window/Window.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

QWidget* Control(CDataExchange* pDX, int nIDC) {
    return AfxFindControl(pDX->m_pDlgWnd->GetWidget(), nIDC);
}

// A short text that the control shows already is left alone, so that its
// caret and selection stay; a text of 256 characters or more is always put in.
void SetTextIfChanged(QWidget* pWidget, const CString& strText) {
    constexpr int kCompareLimit = 256;
    if (strText.GetLength() < kCompareLimit && AfxGetWidgetText(pWidget) == strText)
        return;
    AfxSetWidgetText(pWidget, strText);
}

} // namespace

void CDataExchange::PrepareEditCtrl(int nIDC) {
    m_idLastControl = nIDC;
}

void CDataExchange::Fail() {
    if (QWidget* pWidget = AfxFindControl(m_pDlgWnd->GetWidget(), m_idLastControl)) {
        pWidget->setFocus(Qt::OtherFocusReason);
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            pLine->selectAll();
        else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(pWidget))
            pEdit->selectAll();
    }
    throw CUserException{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (!rControl.GetWidget())
        rControl.SubclassDlgItem(nIDC, pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    QWidget* pWidget = Control(pDX, nIDC);
    if (!pWidget)
        return;
    const bool bMultiLine = qobject_cast<QPlainTextEdit*>(pWidget) != nullptr;
    if (pDX->m_bSaveAndValidate) {
        if (bMultiLine)
            AfxReadMultiLineText(pWidget, value);
        else
            value = AfxGetWidgetText(pWidget);
    } else if (bMultiLine) {
        AfxFeedMultiLineText(pWidget, value);
    } else {
        SetTextIfChanged(pWidget, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    QWidget* pWidget = Control(pDX, nIDC);
    if (!pWidget)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString strText;
        strText.Format("%u", value);
        SetTextIfChanged(pWidget, strText);
        return;
    }
    pDX->PrepareEditCtrl(nIDC);
    if (!AfxParseUnsigned(AfxGetWidgetText(pWidget), value)) {
        AfxMessageBox(AFX_IDP_PARSE_UINT);
        pDX->Fail();
    }
}
