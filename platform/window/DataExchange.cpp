#include "platform/window/DataExchange.h"

#include "EditBox.h"
#include "MultiLineFeed.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "platform/text/ParseUInt.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "platform/window/Window.h"

#include <QLineEdit>
#include <QWidget>

namespace {

QWidget* Control(CDataExchange* pDX, int nIDC) {
    return wirelet::FindControl(pDX->m_pDlgWnd->GetWidget(), nIDC);
}

// See kCompareLimit.
void SetTextIfChanged(QWidget* pWidget, const CString& strText) {
    if (strText.GetLength() < wirelet::kCompareLimit && wirelet::GetWidgetText(pWidget) == strText)
        return;
    wirelet::SetWidgetText(pWidget, strText);
}

} // namespace

void CDataExchange::PrepareEditCtrl(int nIDC) {
    m_idLastControl = nIDC;
}

void CDataExchange::Fail() {
    if (QWidget* pWidget = wirelet::FindControl(m_pDlgWnd->GetWidget(), m_idLastControl)) {
        pWidget->setFocus(Qt::OtherFocusReason);
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            pLine->selectAll();
        else if (auto* pBox = dynamic_cast<CEditBox*>(pWidget))
            pBox->SelectAll();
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
    const bool bMultiLine = dynamic_cast<CEditBox*>(pWidget) != nullptr;
    if (pDX->m_bSaveAndValidate) {
        if (bMultiLine)
            wirelet::ReadMultiLineText(pWidget, value);
        else
            value = wirelet::GetWidgetText(pWidget);
    } else if (bMultiLine) {
        wirelet::FeedMultiLineText(pWidget, value);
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
    if (!wirelet::ParseUnsigned(wirelet::GetWidgetText(pWidget), value)) {
        AfxMessageBox(AFX_IDP_PARSE_UINT);
        pDX->Fail();
    }
}
