#include "platform/window/DataExchange.h"

#include "WidgetInfo.h"
#include "WidgetText.h"
#include "platform/editbox/EditBoxControl.h"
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

// The refresh rule of every text control: a text shorter than this that the
// control shows already is left alone, so that its caret and selection stay;
// a longer one is always put in, without comparing.
constexpr std::size_t kCompareLimit = 256;

void SetTextIfChanged(QWidget* pWidget, const CString& strText) {
    if (strText.GetLength() < kCompareLimit && wirelet::GetWidgetText(pWidget) == strText)
        return;
    wirelet::SetWidgetText(pWidget, strText);
}

// The same for a multi-line edit, whose text is shared with the variable it
// shows: a text the box holds in that variable's storage needs no comparing,
// and one put in costs what changed, not the log.
void FeedMultiLineText(QWidget* pWidget, const CString& strText) {
    if (strText.GetLength() < kCompareLimit &&
        (wirelet::EditBoxShowsTextOf(pWidget, strText) || wirelet::EditBoxText(pWidget) == strText))
        return;
    wirelet::ShowEditBoxText(pWidget, strText);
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
        else
            wirelet::SelectAllEditBoxText(pWidget);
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
    const bool bMultiLine = wirelet::IsEditBox(pWidget);
    if (pDX->m_bSaveAndValidate) {
        if (bMultiLine)
            wirelet::WriteEditBoxText(pWidget, value);
        else
            value = wirelet::GetWidgetText(pWidget);
    } else if (bMultiLine) {
        FeedMultiLineText(pWidget, value);
    } else {
        SetTextIfChanged(pWidget, value);
    }
}

void UpdateGrownText(CWnd* pDlgWnd, int nIDC, const CString& value) {
    QWidget* pWidget = wirelet::FindControl(pDlgWnd->GetWidget(), nIDC);
    if (!pWidget)
        return;
    if (wirelet::IsEditBox(pWidget))
        wirelet::ShowEditBoxGrownText(pWidget, value);
    else
        SetTextIfChanged(pWidget, value);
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
