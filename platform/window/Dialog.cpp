/*
 * Runs a modal dialog whose window exists only inside DoModal. DoModal builds the system menu,
 * then the widget, attaches it, lets OnInitDialog fill the controls and enters Qt's event loop;
 * EndDialog stores the result and closes the widget, after which DoModal drops what belonged to
 * that run. User input comes back as messages to WindowProc, which hands them to the virtual
 * handlers, and OnOK and OnCancel lead to EndDialog. The result travels in m_nModalResult, not in
 * the value of exec().
 */
#include "platform/window/Dialog.h"

#include "DialogAccessible.h"
#include "DialogWidget.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"
#include "platform/window/WinApp.h"

#include <QApplication>
#include <QLineEdit>

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

std::intptr_t CDialog::DoModal() {
    const DLGTEMPLATE* pTemplate = wirelet::FindDialogTemplate(m_nIDTemplate);
    if (!pTemplate)
        return -1;
    // Without a parent window, a dialog opened from another running dialog is owned by that one;
    // with no modal widget active the owner stays null.
    QWidget* pOwner = m_pParentWnd && m_pParentWnd->GetWidget()
                          ? m_pParentWnd->GetWidget()->window()
                          : QApplication::activeModalWidget();

    m_pSystemMenu = std::make_unique<CMenu>();
    if (pTemplate->style & WS_MINIMIZEBOX)
        m_pSystemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    m_pSystemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");

    // Screen readers see the dialog's open system menu as one of its children.
    wirelet::InstallDialogAccessibility();
    CDialogWidget widget(this, GetSystemMenu(FALSE), pOwner, *pTemplate);
    m_pDialogWidget = &widget;
    Attach(&widget);
    // Both are reset on each run, so a second DoModal does not see the end of the first. If the
    // loop stops without EndDialog, the caller gets this -1.
    m_nModalResult = -1;
    m_bEnded = false;

    if (OnInitDialog()) {
        if (QWidget* pFirst = widget.FirstTabStop()) {
            pFirst->setFocus(Qt::TabFocusReason);
            if (auto* pLine = qobject_cast<QLineEdit*>(pFirst))
                pLine->selectAll();
        }
    }
    widget.CentreOver(pOwner);
    // EndDialog may already have been called in OnInitDialog. Its done() came before the event
    // loop and could not stop a later exec(), so the flag keeps the dialog from opening.
    if (!m_bEnded)
        widget.exec();

    Detach();
    // The widget is a local that dies on return; with the pointer cleared, a later EndDialog only
    // stores its result.
    m_pDialogWidget = nullptr;
    m_pSystemMenu.reset();
    m_controlMenus.clear();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pDialogWidget)
        m_pDialogWidget->done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // Nothing is rolled back: variables exchanged before the refused field keep their new
        // values.
        return FALSE;
    }
    return TRUE;
}

void CDialog::SetControlMenu(int nIDC, CMenu* pMenu) {
    m_controlMenus[nIDC] = pMenu;
}

CMenu* CDialog::GetControlMenu(int nIDC) const {
    const auto it = m_controlMenus.find(nIDC);
    return it == m_controlMenus.end() ? nullptr : it->second;
}

CMenu* CDialog::PrepareControlMenu(int nIDC) {
    CMenu* pMenu = GetControlMenu(nIDC);
    if (pMenu)
        OnInitControlMenu(nIDC, pMenu);
    return pMenu;
}

CMenu* CDialog::GetSystemMenu(BOOL) {
    return m_pSystemMenu.get();
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // A command that OnCommand refuses still reaches the default procedure.
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::CommandEndsWait(UINT, WPARAM) const {
    return FALSE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    // A control's notification (EN_CHANGE) is no command.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return AfxGetApp() && AfxGetApp()->OnCmdMsg(LOWORD(wParam));
    }
}

void CDialog::OnSysCommand(UINT nID, LPARAM) {
    // The low four bits do not count: 0xF063 & 0xFFF0 is 0xF060. An appended item needs a number
    // that stays distinct from SC_CLOSE and SC_MINIMIZE without them.
    switch (nID & 0xFFF0) {
    case SC_CLOSE:
        // Sent as a message, so that a derived WindowProc or OnCommand sees closing just like the
        // Cancel button.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case SC_MINIMIZE:
        if (m_pDialogWidget)
            m_pDialogWidget->showMinimized();
        break;
    default:
        break;
    }
}

void CDialog::OnPaint() {
    Default();
}
