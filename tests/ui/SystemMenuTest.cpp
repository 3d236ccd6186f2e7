// The system menu of the main window, shown as its context menu, and the
// About command behind it.

#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends WM_SYSCOMMAND nID to the open dialog; returns the windows that
// opened meanwhile (each closed by its default button).
std::vector<SeenWindow> SendSysCommand(CMainDlg& dlg, UINT nID) {
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    ::SendMessage(dlg.GetSafeHwnd(), WM_SYSCOMMAND, nID, 0);
    return seen;
}

} // namespace

TEST(SystemMenu, CommandsSixteenToThirtyOneOpenTheAboutBox) {
    CMainDlg dlg;
    RunModal(dlg, [&] {
        for (UINT nID = 0x0010; nID <= 0x001F; ++nID) {
            SCOPED_TRACE(nID);
            const std::vector<SeenWindow> seen = SendSysCommand(dlg, nID);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].title, QStringLiteral("About Wirelet"));
            EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Wirelet Version 1.1.6")));
        }
        for (const UINT nID : {0x000Fu, 0x0020u, 0x0110u}) {
            SCOPED_TRACE(nID);
            EXPECT_TRUE(SendSysCommand(dlg, nID).empty());
            EXPECT_TRUE(dlg.GetWidget()->isVisible());
        }
        dlg.EndDialog(IDCANCEL);
    });
}

TEST(SystemMenu, CloseCommandEndsTheWindowAsCancel) {
    CMainDlg dlg;
    const auto result = RunModal(dlg, [&] {
        ControlOf<QLineEdit>(dlg, IDC_PORT)->setText(QStringLiteral("1"));
        ::SendMessage(dlg.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nPort, 48569u);
}

// How the menu is asked for, and whether the About box then opens from it.
struct MenuTrigger {
    const char* pszName;
    std::function<void(CMainDlg&)> trigger;
};

void PrintTo(const MenuTrigger& trigger, std::ostream* os) {
    *os << trigger.pszName;
}

class SystemMenuShown : public testing::TestWithParam<MenuTrigger> {};

TEST_P(SystemMenuShown, ListsMinimizeCloseAndAboutWhichOpensTheAboutBox) {
    CMainDlg dlg;
    QStringList items;
    std::vector<SeenWindow> aboutBoxes;
    auto closeAbout = CloseAndRecord(&aboutBoxes);
    CWindowWatcher watcher(dlg, [&](QWidget* pWindow) {
        auto* pMenu = qobject_cast<QMenu*>(pWindow);
        if (!pMenu) {
            closeAbout(pWindow);
            return;
        }
        QAction* pAbout = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            items << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
            if (pAction->text() == QStringLiteral("&About Wirelet..."))
                pAbout = pAction;
        }
        if (pAbout)
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAbout).center());
        else
            pMenu->close();
    });
    RunModal(dlg, [&] {
        GetParam().trigger(dlg);
        QTest::qWait(0);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(items, (QStringList{QStringLiteral("Mi&nimize"), QStringLiteral("&Close\tAlt+F4"),
                                  QStringLiteral("-"), QStringLiteral("&About Wirelet...")}));
    ASSERT_EQ(aboutBoxes.size(), 1u);
    EXPECT_EQ(aboutBoxes[0].title, QStringLiteral("About Wirelet"));
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, SystemMenuShown,
    testing::Values(MenuTrigger{"ShiftF10",
                                [](CMainDlg& dlg) {
                                    QTest::keyClick(ControlOf<QLineEdit>(dlg, IDC_PORT),
                                                    Qt::Key_F10, Qt::ShiftModifier);
                                }},
                    MenuTrigger{"MenuKey",
                                [](CMainDlg& dlg) {
                                    QTest::keyClick(ControlOf<QLineEdit>(dlg, IDC_PORT),
                                                    Qt::Key_Menu);
                                }},
                    MenuTrigger{"RightClickOnAnEmptyPart",
                                [](CMainDlg& dlg) {
                                    // Below the group boxes, at the window's bottom edge.
                                    QWidget* pWindow = dlg.GetWidget();
                                    const QPoint point(pWindow->width() / 2, pWindow->height() - 2);
                                    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                                            pWindow->mapToGlobal(point));
                                    QApplication::sendEvent(pWindow, &event);
                                }}),
    [](const testing::TestParamInfo<MenuTrigger>& info) {
        return std::string(info.param.pszName);
    });
