#pragma once
// CDialog: a modal dialog built from a template of the resources. The object
// outlives its window: DoModal creates the window, runs it until EndDialog,
// then destroys it (with it every control, which lets go of its bound object).
// The dialog's messages go through WindowProc; a derived dialog handles its
// own and passes the rest here, where the defaults live:
//   WM_COMMAND IDOK     -> OnOK: reads the fields, ends with IDOK if accepted
//   WM_COMMAND IDCANCEL -> OnCancel: ends with IDCANCEL at once
//   other commands      -> the application object (ID_HELP: its help)
//   notifications (EN_CHANGE of a multi-line edit) -> nothing
//   WM_SYSCOMMAND       -> OnSysCommand: Minimize, Close (as Cancel)
//   WM_PAINT            -> OnPaint: the window paints itself
//   WM_QUERYDRAGICON    -> OnQueryDragIcon: no cursor of its own
// Commands that arrive while a socket waits are held until the wait has ended
// (CHeldCommands); CommandEndsWait says which of them end the wait instead.
//
// A control may have a context menu of the program's items (SetControlMenu):
// right-click, the Menu key or Shift+F10 in the control opens it (below a
// multi-line edit's own items), and each item's key works while the focus
// is in the control. Its items are commands like the buttons' clicks.

#include "platform/window/DataExchange.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <map>
#include <memory>

class CMenu;
class CDialogWidget;

class CDialog : public CWnd {
public:
    // pParentWnd null: the dialog is owned by the window that is active when
    // it opens (centred over it), or stands alone (centred on the screen).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog; returns the value given to EndDialog, or -1 when the
    // template is missing.
    virtual std::intptr_t DoModal();
    // Ends the running dialog; DoModal then returns nResult.
    void EndDialog(int nResult);

    // Exchanges all fields in one direction (see CDataExchange); FALSE when
    // a field was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The window's system menu: Minimize (with a minimise box), Close, and
    // what the program appends. bRevert is not used.
    CMenu* GetSystemMenu(BOOL bRevert);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Asked of a command (WM_COMMAND or WM_SYSCOMMAND, as it will reach
    // WindowProc) that arrives while a socket waits: TRUE when it ends what
    // the wait is for, so that waiting on would keep it from running. The
    // waits in progress then end early, and the command runs once they have
    // ended, in its turn among the commands held. It must change nothing. The
    // default: no command does.
    virtual BOOL CommandEndsWait(UINT message, WPARAM wParam) const;

    // Gives control nIDC of the running dialog the program's items in its
    // context menu: pMenu, which the caller keeps while the dialog runs. A
    // chosen item, or its key, is the command of its number (WM_COMMAND);
    // a key of a greyed item does nothing.
    void SetControlMenu(int nIDC, CMenu* pMenu);
    // The program's menu of control nIDC; null when the control has none.
    CMenu* GetControlMenu(int nIDC) const;
    // The same with its items' states brought up to date (OnInitControlMenu).
    CMenu* PrepareControlMenu(int nIDC);

protected:
    // Runs before the dialog is shown, after its controls exist. The default
    // fills the controls (UpdateData(FALSE)) and returns TRUE, which puts the
    // focus on the first control with a tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    // Commands of the dialog's controls and keyboard; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Handlers of the window's own messages; derived dialogs override them
    // and fall back on these defaults.
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual void OnPaint();
    virtual HCURSOR OnQueryDragIcon() { return nullptr; }
    // Runs before the menu of control nIDC opens and before one of its keys
    // is taken: the place to check and grey its items. The default changes
    // nothing.
    virtual void OnInitControlMenu(int /*nIDC*/, CMenu* /*pMenu*/) {}

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    std::unique_ptr<CMenu> m_pSystemMenu;
    std::map<int, CMenu*> m_controlMenus;
    CDialogWidget* m_pDialogWidget = nullptr;
    int m_nModalResult = -1;
    bool m_bEnded = false;
};
