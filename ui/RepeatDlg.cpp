/*
 * Carries the two numbers between the dialog's members and its boxes in both directions, the count
 * going through a string because 0 has to appear as a blank box.
 */
#include "ui/RepeatDlg.h"

#include "platform/text/ParseUInt.h"
#include "platform/window/MessageBox.h"
#include "res/resource.h"

#include <string_view>

namespace {

constexpr char kCountRefused[] =
    "Type how many copies to send as a whole number, or leave the box blank to repeat until "
    "stopped.";

} // namespace

CRepeatDlg::CRepeatDlg(CWnd* pParent) : CDialog(IDD_REPEAT, pParent) {}

void CRepeatDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The count's box is blank for "until stopped".
    CString strCount;
    if (!pDX->m_bSaveAndValidate && m_nCount != 0)
        strCount.Format("%u", m_nCount);
    DDX_Text(pDX, IDC_REPEAT_COUNT, strCount);
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(IDC_REPEAT_COUNT);
        UINT nCount = 0;
        const bool bBlank = strCount.View().find_first_not_of(" \t") == std::string_view::npos;
        // A box of spaces or tabs is blank too: the parse is skipped and nCount stays 0, which
        // means until stopped.
        if (!bBlank && !wirelet::ParseUnsigned(strCount.GetString(), nCount)) {
            AfxMessageBox(kCountRefused);
            pDX->Fail();
        }
        m_nCount = nCount;
    }
    DDX_Text(pDX, IDC_REPEAT_INTERVAL, m_nInterval);
}
