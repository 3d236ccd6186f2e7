/*
 * Builds a Qt dialog from a dialog template and turns what the user does in it into Windows
 * messages for the CDialog behind it. Button clicks, Enter, Escape and F1 become WM_COMMAND, the
 * close button and system menu picks WM_SYSCOMMAND. They go through CHeldCommands to the dialog's
 * window handle, and nothing here closes the window itself. Keys for a control pass the event
 * filter first, and those that both it and the control leave come to keyPressEvent.
 */
#include "platform/DialogWidget.h"

#include "platform/Dialog.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/HeldCommands.h"
#include "platform/Menu.h"
#include "platform/WidgetInfo.h"
#include "platform/WidgetText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

CDialogWidget::CDialogWidget(CDialog* pDialog, QWidget* pOwner, const DLGTEMPLATE& dlgTemplate)
    : QDialog(pOwner), m_pDialog(pDialog) {
    // CustomizeWindowHint turns off the default title bar buttons, so close and minimise appear
    // only where the template's style asks for them.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dlgTemplate.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dlgTemplate.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(AfxToWidgetText(CString(dlgTemplate.pszCaption), false));

    // The font comes before any size: the template's dialog units are converted to pixels by it,
    // for the window and its controls alike.
    const QFont font = AfxDialogFont(dlgTemplate);
    setFont(font);
    const CDialogUnits units(font);
    setFixedSize(units.ToPixelsX(dlgTemplate.cx), units.ToPixelsY(dlgTemplate.cy));
    m_controls = AfxBuildControls(this, dlgTemplate, units);
    for (QWidget* pControl : m_controls) {
        pControl->installEventFilter(this);
        // A click on a button is its command.
        const int nID = AfxGetWidgetId(pControl);
        auto* pButton = qobject_cast<QAbstractButton*>(pControl);
        // Check boxes and radio buttons are QAbstractButtons too and send their command as well.
        // IDC_STATIC is no control's own ID, so a command with it would not say which was clicked.
        if (pButton && nID != IDC_STATIC)
            connect(pButton, &QAbstractButton::clicked, this,
                    [this, nID] { SendCommand(static_cast<UINT>(nID)); });
    }
}

void CDialogWidget::CentreOver(QWidget* pOwner) {
    QRect area;
    if (pOwner)
        area = pOwner->frameGeometry();
    else if (QScreen* pScreen = QGuiApplication::primaryScreen())
        area = pScreen->availableGeometry();
    // Without an owner or a screen the area is still empty, and the window stays put. Otherwise a
    // 200 by 100 window over an owner frame of 400 by 300 at (100, 100) goes to (200, 200).
    if (area.isEmpty())
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

QWidget* CDialogWidget::FirstTabStop() const {
    for (QWidget* pControl : m_controls) {
        if ((AfxGetWidgetStyle(pControl) & WS_TABSTOP) && pControl->isEnabled())
            return pControl;
    }
    return nullptr;
}

void CDialogWidget::TrackSystemMenu(const QPoint& globalPos) {
    CMenu* pSystemMenu = m_pDialog->GetSystemMenu(FALSE);
    if (!pSystemMenu)
        return;
    QMenu menu(this);
    for (const CMenu::Item& item : pSystemMenu->GetItems()) {
        if (item.nFlags & MF_SEPARATOR)
            menu.addSeparator();
        else
            menu.addAction(AfxToWidgetText(item.strText, false))->setData(item.nID);
    }
    // Fetched before exec, which runs an event loop of its own; m_pDialog is not used after it. A
    // menu dismissed without a choice gives null, and nothing is sent.
    const HWND hWnd = m_pDialog->GetSafeHwnd();
    if (QAction* pChosen = menu.exec(globalPos))
        CHeldCommands::Instance().Send(hWnd, WM_SYSCOMMAND, pChosen->data().toUInt(), 0);
}

// The ID goes in the low word and BN_CLICKED (0) in the high one, so Escape sends wParam 2
// (IDCANCEL), just as a click on a Cancel button does.
void CDialogWidget::SendCommand(UINT nID) {
    CHeldCommands::Instance().Send(m_pDialog->GetSafeHwnd(), WM_COMMAND,
                                   MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED), 0);
}

int CDialogWidget::DefaultButtonId() const {
    for (QWidget* pControl : m_controls) {
        auto* pButton = qobject_cast<QPushButton*>(pControl);
        if (pButton && pButton->isDefault())
            return AfxGetWidgetId(pButton);
    }
    return IDOK;
}

bool CDialogWidget::HandleWindowKey(const QKeyEvent* pEvent) {
    const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
    if (pEvent->key() == Qt::Key_Menu || (pEvent->key() == Qt::Key_F10 && bShift)) {
        TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier) {
        SendCommand(ID_HELP);
        return true;
    }
    return false;
}

void CDialogWidget::keyPressEvent(QKeyEvent* pEvent) {
    if (HandleWindowKey(pEvent))
        return;
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        SendCommand(IDCANCEL);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused push button wins over the default one, and its click reaches SendCommand
        // through the connection made in the constructor.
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
    // A right click that a control ignored propagates up to here, so the child under the pointer
    // decides whether the menu opens.
    if (pEvent->reason() != QContextMenuEvent::Mouse || !pChild || qobject_cast<QLabel*>(pChild) ||
        qobject_cast<QGroupBox*>(pChild))
        TrackSystemMenu(pEvent->globalPos());
}

void CDialogWidget::closeEvent(QCloseEvent* pEvent) {
    // The dialog decides: Close is a system command, which ends in Cancel.
    pEvent->ignore();
    CHeldCommands::Instance().Send(m_pDialog->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDialogWidget::paintEvent(QPaintEvent* pEvent) {
    LRESULT nResult = 0;
    // Qt's own painting runs only when the dialog did not handle WM_PAINT.
    if (!AfxHandleWidgetMessage(m_pDialog, WM_PAINT, 0, 0, &nResult))
        QDialog::paintEvent(pEvent);
}

bool CDialogWidget::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // True swallows the key; false lets it go on to the control.
    if (pEvent->type() == QEvent::KeyPress)
        return HandleWindowKey(static_cast<QKeyEvent*>(pEvent));
    if (pEvent->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(pEvent)->reason() != QContextMenuEvent::Mouse) {
        TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}
