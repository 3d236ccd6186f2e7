// The program's items in a control's context menu: opened by pointer and
// keyboard, with their checks, radio marks, greying and submenus as the
// dialog sets them when the menu opens, chosen by pointer or screen reader,
// and their keys working while the control has the focus. A dialog of its
// own, from a template of the test's own, stands in for the program's.

#include "platform/window/Dialog.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT IDD_MENUS = 900;
constexpr int IDC_BOX = 10;
constexpr int IDC_LIST = 11;
constexpr int IDC_BUTTON = 12;
constexpr int IDC_LINE = 13;
constexpr UINT ID_ALPHA = 100;
constexpr UINT ID_BETA = 101;
constexpr UINT ID_TOGGLE = 102;
constexpr UINT ID_GREY = 103;
constexpr UINT ID_DEEP = 104;

constexpr DWORD kTab = WS_TABSTOP;
const DLGITEMTEMPLATE kItems[] = {
    {ControlKind::Edit, IDC_BOX, "", 5, 5, 150, 40, ES_MULTILINE | ES_WANTRETURN | kTab},
    {ControlKind::ComboBox, IDC_LIST, "", 5, 50, 70, 40, CBS_DROPDOWNLIST | kTab},
    {ControlKind::Button, IDC_BUTTON, "Button", 80, 50, 50, 14, BS_PUSHBUTTON | kTab},
    {ControlKind::Edit, IDC_LINE, "", 5, 70, 70, 14, ES_AUTOHSCROLL | kTab},
};
const DLGTEMPLATE kDialog = {
    IDD_MENUS, "Menus", 160, 90, "MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kItems};
const DLGTEMPLATE* const kDialogs[] = {&kDialog};
const RESOURCE_TABLE kResources = {kDialogs, {}, "", "1", "menus"};

// Radio items Alpha and Beta, a toggle, a greyed item with a key, and a
// submenu with a key of its own, on the box, the list and the button.
class CMenusDlg : public CDialog {
public:
    CMenusDlg() : CDialog(IDD_MENUS) {}

    std::vector<UINT> m_commands;
    UINT m_nChoice = ID_ALPHA;
    bool m_bToggle = true;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_menu.AppendMenu(MF_STRING | MFT_RADIOCHECK, ID_ALPHA, "&Alpha");
        m_menu.AppendMenu(MF_STRING | MFT_RADIOCHECK, ID_BETA, "&Beta");
        m_menu.AppendMenu(MF_SEPARATOR);
        m_menu.AppendMenu(MF_STRING, ID_TOGGLE, "&Toggle");
        m_menu.AppendMenu(MF_STRING, ID_GREY, "&Grey\tCtrl+Shift+G");
        m_more.AppendMenu(MF_STRING, ID_DEEP, "&Deep\tCtrl+Shift+K");
        m_menu.AppendMenu(MF_POPUP, &m_more, "&More");
        for (const int nIDC : {IDC_BOX, IDC_LIST, IDC_BUTTON})
            SetControlMenu(nIDC, &m_menu);
        return TRUE;
    }
    void OnInitControlMenu(int, CMenu* pMenu) override {
        pMenu->CheckMenuItem(ID_ALPHA, m_nChoice == ID_ALPHA ? MF_CHECKED : MF_UNCHECKED);
        pMenu->CheckMenuItem(ID_BETA, m_nChoice == ID_BETA ? MF_CHECKED : MF_UNCHECKED);
        pMenu->CheckMenuItem(ID_TOGGLE, m_bToggle ? MF_CHECKED : MF_UNCHECKED);
        pMenu->EnableMenuItem(ID_GREY, MF_GRAYED);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) < ID_ALPHA)
            return CDialog::OnCommand(wParam, lParam);
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }

private:
    CMenu m_menu;
    CMenu m_more;
};

// Runs the dialog with body inside its loop, then ends it.
void WithMenusDialog(const std::function<void(CMenusDlg&)>& body) {
    wirelet::SetResourceTable(kResources);
    CMenusDlg dlg;
    QTimer::singleShot(0, [&] {
        body(dlg);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

QWidget* Control(const CMenusDlg& dlg, int nID) {
    return dlg.GetDlgItem(nID)->GetWidget();
}

// What an open menu shows: one line an item, "-" for a separator, then its
// marks ("[x]" checked, "[ ]" a check item not checked, "(x)" / "( )" for
// radio items, "~" greyed, ">" a submenu).
QStringList Shown(const QMenu* pMenu) {
    QStringList items;
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator()) {
            items << QStringLiteral("-");
            continue;
        }
        QString item = pAction->text();
        if (pAction->isCheckable()) {
            const bool bRadio = pAction->actionGroup() != nullptr;
            item += pAction->isChecked() ? (bRadio ? " (x)" : " [x]") : (bRadio ? " ( )" : " [ ]");
        }
        if (!pAction->isEnabled())
            item += QStringLiteral(" ~");
        if (pAction->menu())
            item += QStringLiteral(" >");
        items << item;
    }
    return items;
}

// Opens a menu by open() and, once it shows, hands it to onMenu; returns
// whether a menu showed.
bool WithOpenMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& onMenu) {
    bool bShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            bShown = true;
            onMenu(pMenu);
            if (pMenu->isVisible())
                pMenu->close();
        }
    });
    poll.start(10);
    open();
    QTest::qWait(0);
    return bShown;
}

const QStringList kProgramItems = {"&Alpha (x)",  "&Beta ( )", "-",
                                   "&Toggle [x]", "&Grey ~",   "&More >"};

} // namespace

TEST(ControlMenu, EveryWayOfOpeningItShowsTheProgramsItemsAsTheDialogSetThem) {
    struct Row {
        const char* pszName;
        int nIDC;
        std::function<void(QWidget*)> open;
        bool bBoxItemsFirst;
    };
    const Row rows[] = {
        {"right-click on the list", IDC_LIST,
         [](QWidget* p) {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                     p->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(p, &event);
         },
         false},
        {"Menu key in the box", IDC_BOX, [](QWidget* p) { QTest::keyClick(p, Qt::Key_Menu); },
         true},
        {"Shift+F10 on the button", IDC_BUTTON,
         [](QWidget* p) { QTest::keyClick(p, Qt::Key_F10, Qt::ShiftModifier); }, false},
        {"right-click in the box", IDC_BOX,
         [](QWidget* p) {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     p->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(p, &event);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        WithMenusDialog([&](CMenusDlg& dlg) {
            QWidget* pControl = Control(dlg, row.nIDC);
            pControl->setFocus();
            QStringList shown;
            int nMenuChild = -1;
            const bool bShown =
                WithOpenMenu([&] { row.open(pControl); },
                             [&](QMenu* pMenu) {
                                 shown = Shown(pMenu);
                                 // A screen reader finds the open menu as the
                                 // dialog's last child.
                                 QAccessibleInterface* pDialog =
                                     QAccessible::queryAccessibleInterface(dlg.GetWidget());
                                 QAccessibleInterface* pLast =
                                     pDialog->child(pDialog->childCount() - 1);
                                 nMenuChild = pLast && pLast->object() == pMenu ? 1 : 0;
                             });
            ASSERT_TRUE(bShown);
            EXPECT_EQ(nMenuChild, 1);
            if (row.bBoxItemsFirst) {
                ASSERT_GT(shown.size(), kProgramItems.size());
                EXPECT_EQ(shown.first(), QStringLiteral("&Undo ~"));
                EXPECT_EQ(shown.mid(shown.size() - kProgramItems.size() - 1),
                          QStringList{"-"} + kProgramItems);
            } else {
                EXPECT_EQ(shown, kProgramItems);
            }
        });
    }
}

TEST(ControlMenu, AChosenItemIsTheDialogsCommandByPointerOrScreenReader) {
    WithMenusDialog([](CMenusDlg& dlg) {
        QWidget* pList = Control(dlg, IDC_LIST);
        const auto open = [&] { QTest::keyClick(pList, Qt::Key_Menu); };
        // By pointer: Beta.
        ASSERT_TRUE(WithOpenMenu(open, [](QMenu* pMenu) {
            QAction* pBeta = pMenu->actions().at(1);
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pBeta).center());
        }));
        // By screen reader: the submenu's item, pressed through its action.
        ASSERT_TRUE(WithOpenMenu(open, [](QMenu* pMenu) {
            QMenu* pMore = pMenu->actions().last()->menu();
            QAccessibleInterface* pDeep = QAccessible::queryAccessibleInterface(pMore)->child(0);
            pDeep->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }));
        QTest::qWait(0);
        EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{ID_BETA, ID_DEEP}));
    });
}

TEST(ControlMenu, ItemKeysWorkInTheirControlAndNotWhenGreyed) {
    WithMenusDialog([](CMenusDlg& dlg) {
        QWidget* pBox = Control(dlg, IDC_BOX);
        pBox->setFocus();
        QTest::keyClick(pBox, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(pBox, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* pLine = Control(dlg, IDC_LINE);
        pLine->setFocus();
        QTest::keyClick(pLine, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(0);
        EXPECT_EQ(dlg.m_commands, std::vector<UINT>{ID_DEEP});
    });
}

TEST(ControlMenu, AControlWithoutItemsOpensTheSystemMenuFromTheKeyboard) {
    WithMenusDialog([](CMenusDlg& dlg) {
        QWidget* pLine = Control(dlg, IDC_LINE);
        pLine->setFocus();
        QStringList shown;
        ASSERT_TRUE(WithOpenMenu([&] { QTest::keyClick(pLine, Qt::Key_Menu); },
                                 [&](QMenu* pMenu) { shown = Shown(pMenu); }));
        EXPECT_EQ(shown, QStringList{QStringLiteral("&Close")});
    });
}
