#include "DialogWidget.h"

#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "HeldCommands.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "WindowPlacement.h"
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
#include <optional>

CDialogWidget::CDialogWidget(CDialog* pWindow, CMenu* pSystemMenu, QWidget* pOwner,
                             const DLGTEMPLATE& dlgTemplate)
    : QDialog(pOwner), m_pWindow(pWindow), m_pSystemMenu(pSystemMenu) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dlgTemplate.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dlgTemplate.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(wirelet::ToWidgetText(CString(dlgTemplate.pszCaption), false));

    const QFont font = wirelet::DialogFont(dlgTemplate);
    setFont(font);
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
    }
}

void CDialogWidget::CentreOver(QWidget* pOwner) {
    QScreen* pScreen = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
    const QRect available = pScreen ? pScreen->availableGeometry() : QRect();
    const QRect area = pOwner ? pOwner->frameGeometry() : available;
    if (area.isEmpty())
        return;
    // A window larger than the screen keeps its title bar on the screen.
    move(wirelet::PlaceWindow(size(), area, available));
}

QWidget* CDialogWidget::FirstTabStop() const {
    for (QWidget* pControl : m_controls) {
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
    // The choice comes from the items' triggered signal, not from exec's
    // result: an item pressed through accessibility only triggers its action.
    std::optional<UINT> nChosen;
    for (const CMenu::Item& item : pSystemMenu->GetItems()) {
        if (item.nFlags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        // "caption\tshortcut": the shortcut goes into its own column and out of
        // the item's accessible name.
        const QStringList parts =
            wirelet::ToWidgetText(item.strText, false).split(QLatin1Char('\t'));
        QAction* pAction = menu.addAction(parts.constFirst());
        if (parts.size() > 1) {
            pAction->setShortcut(QKeySequence(parts.at(1)));
            pAction->setShortcutContext(Qt::WidgetShortcut);
        }
        const UINT nID = item.nID;
        connect(pAction, &QAction::triggered, &menu, [&menu, &nChosen, nID] {
            nChosen = nID;
            menu.close();
        });
    }
    m_pOpenMenu = &menu;
    menu.exec(globalPos);
    m_pOpenMenu = nullptr;
    if (nChosen)
        CHeldCommands::Instance().Send(*m_pWindow, WM_SYSCOMMAND, *nChosen, 0);
}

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
    CHeldCommands::Instance().Send(*m_pWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDialogWidget::paintEvent(QPaintEvent* pEvent) {
    LRESULT nResult = 0;
    if (!wirelet::HandleWidgetMessage(m_pWindow, WM_PAINT, 0, 0, &nResult))
        QDialog::paintEvent(pEvent);
}

bool CDialogWidget::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress)
        return HandleWindowKey(static_cast<QKeyEvent*>(pEvent));
    if (pEvent->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(pEvent)->reason() != QContextMenuEvent::Mouse) {
        TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}
