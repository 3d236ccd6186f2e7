// The system menu of the main window, shown as its context menu, and the
// About command behind it.

#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends WM_SYSCOMMAND nID to the open dialog; returns the windows that
// opened meanwhile (each closed by its default button).
std::vector<SeenWindow> SendSysCommand(CMainDlg& dlg, UINT nID) {
    // Declared before the watcher so that it outlives it, since the watcher's handler writes
    // through a pointer to it. SendMessage returns only after the command is handled, so a modal
    // About box has been opened, recorded and closed by then.
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    ::SendMessage(dlg.GetSafeHwnd(), WM_SYSCOMMAND, nID, 0);
    return seen;
}

} // namespace

TEST(SystemMenu, CommandsSixteenToThirtyOneOpenTheAboutBox) {
    CMainDlg dlg;
    RunModal(dlg, [&] {
        // Windows keeps the low four bits of a WM_SYSCOMMAND value for itself, so all sixteen
        // values stand for one command: 0x001F & 0xFFF0 is 0x0010, the same as for 0x0010 itself.
        for (UINT nID = 0x0010; nID <= 0x001F; ++nID) {
            SCOPED_TRACE(nID);
            const std::vector<SeenWindow> seen = SendSysCommand(dlg, nID);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].title, QStringLiteral("About Wirelet"));
            EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Wirelet Version 1.1.6")));
        }
        // The values just outside the range must open nothing: with the low four bits masked off,
        // 0x000F gives 0 and 0x0020 stays 0x0020. 0x0110 shares its low byte with 0x0010, so it
        // catches a comparison that drops the high bits. The window must also still be visible, as
        // none of them may close it.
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
        // The typed "1" is never read by this body. That m_nPort is still 48569 afterwards shows
        // that closing discards the boxes as Cancel does. There is no EndDialog here, so if
        // SC_CLOSE did nothing, the watchdog would end the dialog with -2 and the result check
        // would fail.
        ControlOf<QLineEdit>(dlg, IDC_PORT)->setText(QStringLiteral("1"));
        ::SendMessage(dlg.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nPort, 48569u);
}

// How the menu is asked for, and whether the About box then opens from it.
struct MenuTrigger {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ for each trigger.
    const char* pszName;
    std::function<void(CMainDlg&)> trigger;
};

// GoogleTest finds this by argument lookup and prints the name in its messages; without it a
// parameter would be shown as raw bytes.
void PrintTo(const MenuTrigger& trigger, std::ostream* os) {
    *os << trigger.pszName;
}

class SystemMenuShown : public testing::TestWithParam<MenuTrigger> {};

TEST_P(SystemMenuShown, ListsMinimizeCloseAndAboutWhichOpensTheAboutBox) {
    CMainDlg dlg;
    QStringList items;
    std::vector<SeenWindow> aboutBoxes;
    auto closeAbout = CloseAndRecord(&aboutBoxes);
    // Two windows reach this handler in turn: first the menu, whose items are noted and whose
    // About item is clicked, then the About box, which is not a QMenu and goes to closeAbout.
    CWindowWatcher watcher(dlg, [&](QWidget* pWindow) {
        auto* pMenu = qobject_cast<QMenu*>(pWindow);
        if (!pMenu) {
            closeAbout(pWindow);
            return;
        }
        QAction* pAbout = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            // Writes an item the way Windows menu text does, with the shortcut after a tab:
            // "&Close" with Alt+F4 becomes "&Close\tAlt+F4". A separator is noted as "-", so its
            // place in the list is checked too.
            QString strItem = pAction->isSeparator() ? QStringLiteral("-") : pAction->text();
            if (!pAction->shortcut().isEmpty())
                strItem += QLatin1Char('\t') + pAction->shortcut().toString();
            items << strItem;
            if (pAction->text() == QStringLiteral("&About Wirelet..."))
                pAbout = pAction;
        }
        // Clicks the middle of the item's rectangle, in the menu's own coordinates. If the item is
        // absent the menu is closed instead, so that it does not stay open over the dialog; the
        // checks after RunModal then report the failure.
        if (pAbout)
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAbout).center());
        else
            pMenu->close();
    });
    RunModal(dlg, [&] {
        GetParam().trigger(dlg);
        // Handles events that the trigger left in the queue while the window is still open.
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
                                    // The key goes to the port box, and a QLineEdit has a context
                                    // menu of its own in Qt. The expected item list shows that the
                                    // window's menu opens instead.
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
                                    // Rows run from 0 to height - 1, so height - 2 is the last row
                                    // but one: 398 in a window 400 high.
                                    const QPoint point(pWindow->width() / 2, pWindow->height() - 2);
                                    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                                            pWindow->mapToGlobal(point));
                                    // sendEvent delivers at once and does not take ownership, so
                                    // the event can live on the stack.
                                    QApplication::sendEvent(pWindow, &event);
                                }}),
    [](const testing::TestParamInfo<MenuTrigger>& info) {
        return std::string(info.param.pszName);
    });

// Screen readers could not reach the system menu: while it was open, neither
// the menu nor its items were children of anything in the window's
// accessibility tree, and pressing About through accessibility did nothing.
TEST(SystemMenuAccessibility, OpenMenuIsAChildOfTheWindowWithNamedItemsAndAboutCanBePressed) {
    CMainDlg dlg;
    // The results start at values that the checks at the end reject, so a menu that never appears
    // fails the test. They are gathered while the menu is open, because its accessible interfaces
    // last no longer than the menu.
    QAccessible::Role role = QAccessible::NoRole;
    QStringList names;
    int nIndexInWindow = -1;
    QObject* pParentObject = nullptr;
    std::vector<SeenWindow> aboutBoxes;
    auto closeAbout = CloseAndRecord(&aboutBoxes);
    CWindowWatcher watcher(dlg, [&](QWidget* pWindow) {
        auto* pMenu = qobject_cast<QMenu*>(pWindow);
        if (!pMenu) {
            closeAbout(pWindow);
            return;
        }
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pMenu);
        ASSERT_NE(pAccessible, nullptr);
        role = pAccessible->role();
        QAccessibleInterface* pAbout = nullptr;
        for (int i = 0; i < pAccessible->childCount(); ++i) {
            QAccessibleInterface* pItem = pAccessible->child(i);
            if (pItem->role() == QAccessible::Separator)
                continue;
            // The accessible name leaves out the mnemonic mark and the shortcut: the item shown as
            // "&About Wirelet..." is named "About Wirelet...".
            names << pItem->text(QAccessible::Name);
            if (pItem->text(QAccessible::Name) == QStringLiteral("About Wirelet..."))
                pAbout = pItem;
        }
        QAccessibleInterface* pWindowAccessible =
            QAccessible::queryAccessibleInterface(dlg.GetWidget());
        // The link is checked in both directions: the window must list the menu among its
        // children, and the menu must name a parent that has an object. indexOfChild gives -1 for
        // a stranger, which is not a valid index for child(), so that case is left to the
        // EXPECT_GE after the dialog has closed.
        nIndexInWindow = pWindowAccessible->indexOfChild(pAccessible);
        if (nIndexInWindow >= 0) {
            EXPECT_EQ(pWindowAccessible->child(nIndexInWindow), pAccessible);
        }
        pParentObject = pAccessible->parent() ? pAccessible->parent()->object() : nullptr;
        ASSERT_NE(pAbout, nullptr);
        ASSERT_NE(pAbout->actionInterface(), nullptr);
        // Presses the item through the accessibility interface alone, with no mouse or key event;
        // the About box that follows comes back to this handler as a window of its own.
        pAbout->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    RunModal(dlg, [&] {
        QTest::keyClick(ControlOf<QLineEdit>(dlg, IDC_PORT), Qt::Key_Menu);
        QTest::qWait(0);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(role, QAccessible::PopupMenu);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Minimize"), QStringLiteral("Close"),
                                  QStringLiteral("About Wirelet...")}));
    EXPECT_GE(nIndexInWindow, 0);
    EXPECT_NE(pParentObject, nullptr);
    ASSERT_EQ(aboutBoxes.size(), 1u);
    EXPECT_EQ(aboutBoxes[0].title, QStringLiteral("About Wirelet"));
}
