/*
 * Shows a dialog template as a Qt window and turns clicks, keys, menus and closing into the
 * messages of its CDialog. The constructor builds the controls and installs this widget as their
 * event filter, so key presses and context menu requests are seen here before the control gets
 * them. Commands go through CHeldCommands, while edit notifications are sent directly from a zero
 * timer. The widget never ends the dialog by itself: it sends a command, and the CDialog decides.
 * Menus belong to the CDialog and are only read here.
 */
#include "DialogWidget.h"

#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "HeldCommands.h"
#include "MenuBuilder.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "WindowPlacement.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <optional>

CDialogWidget::CDialogWidget(CDialog* pWindow, CMenu* pSystemMenu, QWidget* pOwner,
                             const DLGTEMPLATE& dlgTemplate)
    : QDialog(pOwner), m_pWindow(pWindow), m_pSystemMenu(pSystemMenu) {
    // CustomizeWindowHint drops Qt's default title bar buttons, so the window gets just those that
    // the template's style adds below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dlgTemplate.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dlgTemplate.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(wirelet::ToWidgetText(CString(dlgTemplate.pszCaption), false));

    const QFont font = wirelet::DialogFont(dlgTemplate);
    setFont(font);
    // The units are measured with the font the controls inherit, so that texts and rectangles
    // scale together.
    const CDialogUnits units(font);
    setFixedSize(units.ToPixelsX(dlgTemplate.cx), units.ToPixelsY(dlgTemplate.cy));
    m_controls = wirelet::BuildControls(this, dlgTemplate, units);
    for (QWidget* pControl : m_controls) {
        pControl->installEventFilter(this);
        // A click on a button is its command.
        const int nID = wirelet::GetWidgetId(pControl);
        auto* pButton = qobject_cast<QAbstractButton*>(pControl);
        if (pButton && nID != IDC_STATIC)
            connect(pButton, &QAbstractButton::clicked, this,
                    [this, nID] { SendCommand(static_cast<UINT>(nID)); });
        if (wirelet::IsEditBox(pControl) && nID != IDC_STATIC)
            wirelet::SetEditBoxChangeHandler(pControl, [this, nID] { NoteEditChange(nID); });
    }
}

void CDialogWidget::CentreOver(QWidget* pOwner) {
    QScreen* pScreen = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
    const QRect available = pScreen ? pScreen->availableGeometry() : QRect();
    const QRect area = pOwner ? pOwner->frameGeometry() : available;
    // With neither an owner nor a screen there is nothing to centre on, and the window stays where
    // it is.
    if (area.isEmpty())
        return;
    // A window larger than the screen keeps its title bar on the screen.
    move(wirelet::PlaceWindow(size(), area, available));
}

QWidget* CDialogWidget::FirstTabStop() const {
    for (QWidget* pControl : m_controls) {
        // Controls are tried in template order. Visibility is not tested, because DoModal asks
        // before the window is shown.
        if ((wirelet::GetWidgetStyle(pControl) & WS_TABSTOP) && pControl->isEnabled())
            return pControl;
    }
    return nullptr;
}

void CDialogWidget::TrackSystemMenu(const QPoint& globalPos) {
    CMenu* pSystemMenu = m_pSystemMenu;
    if (!pSystemMenu)
        return;
    QMenu menu(this);
    std::optional<UINT> nChosen;
    wirelet::AppendMenuItems(menu, *pSystemMenu, nChosen);
    menu.exec(globalPos);
    // The command goes out only after the menu has closed; a dismissed menu leaves nChosen empty
    // and sends nothing.
    if (nChosen)
        CHeldCommands::Instance().Send(*m_pWindow, WM_SYSCOMMAND, *nChosen, 0);
}

// Returns false only when the program gave the control no menu, so that the caller can fall back
// on another one. A menu that the user dismissed still counts as shown.
bool CDialogWidget::TrackControlMenu(QWidget* pControl, const QPoint& globalPos) {
    const int nIDC = wirelet::GetWidgetId(pControl);
    CMenu* pMenu = m_pWindow->PrepareControlMenu(nIDC);
    if (!pMenu)
        return false;
    QMenu menu(this);
    if (wirelet::IsEditBox(pControl)) {
        wirelet::AppendEditBoxMenuItems(pControl, menu);
        menu.addSeparator();
    }
    std::optional<UINT> nChosen;
    wirelet::AppendMenuItems(menu, *pMenu, nChosen);
    menu.exec(globalPos);
    if (nChosen)
        SendCommand(*nChosen);
    return true;
}

void CDialogWidget::OpenMenuFromKeyboard(QWidget* pControl) {
    if (pControl && wirelet::IsEditBox(pControl)) {
        const QPoint point = wirelet::EditBoxMenuPoint(pControl);
        if (!TrackControlMenu(pControl, point)) {
            // The box's own menu, which this filter lets through.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, pControl->mapFromGlobal(point),
                                    point);
            // sendEvent runs this dialog's event filter again. Without the mark, the filter would
            // take the event as a new keyboard request and come back here without end.
            m_pPassingMenuTo = pControl;
            QApplication::sendEvent(pControl, &event);
            m_pPassingMenuTo = nullptr;
        }
        return;
    }
    // Other controls open their menu at their lower left corner; one without a menu, or no control
    // at all, gets the system menu at the window's top left corner.
    if (pControl &&
        TrackControlMenu(pControl, pControl->mapToGlobal(QPoint(0, pControl->height()))))
        return;
    TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
}

bool CDialogWidget::HandleMenuKey(QWidget* pControl, const QKeyEvent* pEvent) {
    const int nIDC = wirelet::GetWidgetId(pControl);
    const CMenu* pMenu = m_pWindow->GetControlMenu(nIDC);
    if (!pMenu)
        return false;
    // The keypad flag is removed so that a key on the numeric keypad matches the same key in an
    // item's shortcut.
    const QKeySequence key(QKeyCombination(pEvent->modifiers() & ~Qt::KeypadModifier,
                                           static_cast<Qt::Key>(pEvent->key())));
    const std::optional<UINT> nID = wirelet::ItemOfKey(*pMenu, key);
    if (!nID)
        return false;
    // The key is used up even if the item turns out to be greyed, so the control does not act on
    // it instead.
    SendMenuKeyCommand(nIDC, *nID);
    return true;
}

void CDialogWidget::SendMenuKeyCommand(int nIDC, UINT nID) {
    // The states are refreshed only now that a key has matched, not at every key press, and before
    // the greyed flag is read.
    const CMenu* pMenu = m_pWindow->PrepareControlMenu(nIDC);
    if (pMenu && !(pMenu->GetMenuState(nID) & MF_GRAYED))
        SendCommand(nID);
}

QMenu* CDialogWidget::OpenMenu() const {
    // A submenu's parent is the menu it drops from: the one that belongs to
    // the dialog is the top one.
    QWidget* pPopup = QApplication::activePopupWidget();
    while (pPopup && qobject_cast<QMenu*>(pPopup) && pPopup->parentWidget() != this)
        pPopup = pPopup->parentWidget();
    // Null also when the popup is not a menu of this dialog, such as a combo box's list.
    return pPopup && pPopup->parentWidget() == this ? qobject_cast<QMenu*>(pPopup) : nullptr;
}

void CDialogWidget::NoteEditChange(int nID) {
    // An edit that is already in the set has a notification on its way, so ten changes before the
    // event loop runs again give one EN_CHANGE.
    if (!m_changedEdits.insert(nID).second)
        return;
    // A notification, not a command: it destroys nothing a wait uses, so
    // it is not held behind one.
    QTimer::singleShot(0, this, [this, nID] {
        // Erased before the message is sent, so that a change made by the handler itself is
        // notified in turn.
        m_changedEdits.erase(nID);
        m_pWindow->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), EN_CHANGE), 0);
    });
}

// Buttons, control menus and keys all send their commands through here. Only the low 16 bits of
// the number survive, since the high word carries BN_CLICKED.
void CDialogWidget::SendCommand(UINT nID) {
    CHeldCommands::Instance().Send(*m_pWindow, WM_COMMAND,
                                   MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED), 0);
}

int CDialogWidget::DefaultButtonId() const {
    for (QWidget* pControl : m_controls) {
        auto* pButton = qobject_cast<QPushButton*>(pControl);
        if (pButton && pButton->isDefault())
            return wirelet::GetWidgetId(pButton);
    }
    // Without a default button, Enter still means OK.
    return IDOK;
}

bool CDialogWidget::HandleWindowKey(QWidget* pControl, const QKeyEvent* pEvent) {
    // The control's own menu comes first, so an item's key wins over F1 and Shift+F10 while the
    // focus is in that control.
    if (pControl && HandleMenuKey(pControl, pEvent))
        return true;
    const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
    if (pEvent->key() == Qt::Key_Menu || (pEvent->key() == Qt::Key_F10 && bShift)) {
        OpenMenuFromKeyboard(pControl);
        return true;
    }
    if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier) {
        SendCommand(ID_HELP);
        return true;
    }
    return false;
}

// Gets the keys that the focused control left unhandled. The rest goes to QWidget and not to
// QDialog, whose own Escape handling would close the window without asking the CDialog.
void CDialogWidget::keyPressEvent(QKeyEvent* pEvent) {
    if (HandleWindowKey(nullptr, pEvent))
        return;
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        SendCommand(IDCANCEL);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button wins over the default one. click() emits the signal connected in the
        // constructor, so Enter and the mouse take the same path.
        if (auto* pButton = qobject_cast<QPushButton*>(focusWidget()))
            pButton->click();
        else
            SendCommand(static_cast<UINT>(DefaultButtonId()));
        return;
    default:
        QWidget::keyPressEvent(pEvent);
    }
}

void CDialogWidget::contextMenuEvent(QContextMenuEvent* pEvent) {
    // Only the window's own surface, its labels and its group frames count as
    // empty parts; controls keep their own menus.
    QWidget* pChild = childAt(pEvent->pos());
    if (pEvent->reason() != QContextMenuEvent::Mouse || !pChild || qobject_cast<QLabel*>(pChild) ||
        qobject_cast<QGroupBox*>(pChild))
        TrackSystemMenu(pEvent->globalPos());
}

void CDialogWidget::closeEvent(QCloseEvent* pEvent) {
    // The dialog decides: Close is a system command, which ends in Cancel.
    pEvent->ignore();
    // Since the event was ignored, the window stays open until the command leads to EndDialog; a
    // derived OnCancel that does not call it keeps the dialog running.
    CHeldCommands::Instance().Send(*m_pWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDialogWidget::paintEvent(QPaintEvent* pEvent) {
    LRESULT nResult = 0;
    if (!wirelet::HandleWidgetMessage(m_pWindow, WM_PAINT, 0, 0, &nResult))
        QDialog::paintEvent(pEvent);
}

bool CDialogWidget::eventFilter(QObject* pWatched, QEvent* pEvent) {
    auto* pControl = qobject_cast<QWidget*>(pWatched);
    // True stops the key here; false passes it on to the control, and it reaches keyPressEvent
    // only if the control ignores it.
    if (pEvent->type() == QEvent::KeyPress)
        return HandleWindowKey(pControl, static_cast<QKeyEvent*>(pEvent));
    if (pEvent->type() != QEvent::ContextMenu || !pControl || pControl == m_pPassingMenuTo)
        return QDialog::eventFilter(pWatched, pEvent);
    const auto* pMenuEvent = static_cast<QContextMenuEvent*>(pEvent);
    if (pMenuEvent->reason() != QContextMenuEvent::Mouse) {
        OpenMenuFromKeyboard(pControl);
        return true;
    }
    // False lets the control show its own context menu.
    return TrackControlMenu(pControl, pMenuEvent->globalPos());
}
