#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// The Qt dialog behind a CDialog while it runs: builds the template's
// controls, keeps its fixed size, and turns the keyboard, the close box and
// the context menu into the dialog's commands the classic way:
//   Escape                      -> WM_COMMAND IDCANCEL (fields not read)
//   Enter, focus on a button    -> that button's click
//   Enter, elsewhere            -> WM_COMMAND of the default button, else IDOK
//   (controls that take Enter themselves, like multi-line edits, keep it)
//   F1                          -> WM_COMMAND ID_HELP
//   close box, Alt+F4           -> WM_SYSCOMMAND SC_CLOSE
//   right-click on an empty part, Menu key, Shift+F10 -> the system menu,
//                                  whose items become WM_SYSCOMMANDs
//   a multi-line edit's text changed -> WM_COMMAND EN_CHANGE of the edit,
//                                  once per turn of the event loop; a
//                                  notification, never held by a wait
//   right-click, Menu key, Shift+F10 in a control with a menu of its own
//                                  (a multi-line edit, or one the program
//                                  gave items) -> that menu; its program
//                                  items and their keys become WM_COMMANDs
// Every command goes through CHeldCommands, which keeps them while a
// socket waits, unless the dialog says that one ends the wait. Owned by
// CDialog::DoModal; it owns its controls. It reports to the dialog's window
// object and shows the dialog's system menu, both of which outlive it.

#include "platform/window/WinUser.h"

#include <QDialog>
#include <set>
#include <vector>

class CDialog;
class CMenu;
class QMenu;
struct DLGTEMPLATE;

class CDialogWidget : public QDialog {
public:
    // Messages go to pWindow; pSystemMenu (may be null) is the menu shown as
    // the window's context menu.
    CDialogWidget(CDialog* pWindow, CMenu* pSystemMenu, QWidget* pOwner,
                  const DLGTEMPLATE& dlgTemplate);

    // Moves the dialog to the centre of its owner, or of the screen.
    void CentreOver(QWidget* pOwner);
    // The first enabled control with a tab stop, in template order; null if none.
    QWidget* FirstTabStop() const;
    // Shows the system menu at a global position and sends the chosen command.
    void TrackSystemMenu(const QPoint& globalPos);
    // The pop-up menu open over the dialog (the system menu or a control's),
    // while it is open, else null.
    QMenu* OpenMenu() const;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // Keys that mean the same wherever the focus is (pControl: the control
    // that has it, or null); true when handled.
    bool HandleWindowKey(QWidget* pControl, const QKeyEvent* pEvent);
    // Opens the menu of pControl from the keyboard: its own, the program's,
    // or else the system menu.
    void OpenMenuFromKeyboard(QWidget* pControl);
    // Shows the menu of pControl with the program's items at a global
    // position and sends the chosen command; false when the program gave
    // the control no items.
    bool TrackControlMenu(QWidget* pControl, const QPoint& globalPos);
    // A key of one of the program's items of pControl's menu: sends the
    // item's command; true when the key is one.
    bool HandleMenuKey(QWidget* pControl, const QKeyEvent* pEvent);
    // Sends the command of the program's item nID of control nIDC, if the
    // item is enabled.
    void SendMenuKeyCommand(int nIDC, UINT nID);
    void SendCommand(UINT nID);
    // Sends EN_CHANGE of edit nID once the change under way is done: many
    // changes before then make one.
    void NoteEditChange(int nID);
    int DefaultButtonId() const;

    CDialog* m_pWindow;
    CMenu* m_pSystemMenu;
    std::vector<QWidget*> m_controls;
    // The control being handed a menu event of its own, which the filter
    // lets through.
    QWidget* m_pPassingMenuTo = nullptr;
    // Edits whose EN_CHANGE is on its way.
    std::set<int> m_changedEdits;
};
