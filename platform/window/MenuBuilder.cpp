/*
 * Fills a QMenu from a CMenu and finds the command that a key stands for. Building recurses into
 * submenus and hands the same top menu and result variable to each level, so a choice at any depth
 * records its number and closes the top menu. The key lookup walks the CMenu itself and needs no
 * QMenu.
 */
#include "MenuBuilder.h"

#include "platform/text/TextCodec.h"
#include "platform/window/Menu.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// "caption\tshortcut" split in two.
QStringList CaptionAndKey(const CString& strText) {
    return wirelet::ToWidgetText(strText, false).split(QLatin1Char('\t'));
}

void AppendItems(QMenu& qMenu, QMenu& top, const CMenu& menu, std::optional<UINT>& nChosen) {
    QActionGroup* pGroup = nullptr;
    for (const CMenu::Item& item : menu.GetItems()) {
        if (item.nFlags & MF_SEPARATOR) {
            qMenu.addSeparator();
            pGroup = nullptr;
            continue;
        }
        const QStringList parts = CaptionAndKey(item.strText);
        if (item.pPopup) {
            QMenu* pSubmenu = qMenu.addMenu(parts.constFirst());
            pSubmenu->setEnabled(!(item.nFlags & MF_GRAYED));
            AppendItems(*pSubmenu, top, *item.pPopup, nChosen);
            pGroup = nullptr;
            continue;
        }
        QAction* pAction = qMenu.addAction(parts.constFirst());
        if (parts.size() > 1) {
            pAction->setShortcut(QKeySequence(parts.at(1)));
            // Widget context limits the key to when a widget holding this action has the focus.
            pAction->setShortcutContext(Qt::WidgetShortcut);
        }
        pAction->setEnabled(!(item.nFlags & MF_GRAYED));
        // Neighbouring radio items (up to a separator) form one group.
        if (item.nFlags & MFT_RADIOCHECK) {
            if (!pGroup)
                pGroup = new QActionGroup(&qMenu);
            pAction->setActionGroup(pGroup);
        } else {
            // A plain item or a submenu also ends the run: radio, radio, plain, radio makes two
            // groups, each with its own exclusive choice.
            pGroup = nullptr;
        }
        if (item.bCheckMark) {
            // This must come before setChecked, which has no effect on an action that is not
            // checkable.
            pAction->setCheckable(true);
            pAction->setChecked(item.nFlags & MF_CHECKED);
        }
        const UINT nID = item.nID;
        // The lambda refers to the caller's nChosen, which must outlive the menu's actions. It is
        // written only here, so it keeps its earlier value when the menu is dismissed.
        QObject::connect(pAction, &QAction::triggered, &top, [&top, &nChosen, nID] {
            nChosen = nID;
            top.close();
        });
    }
}

} // namespace

void wirelet::AppendMenuItems(QMenu& qMenu, const CMenu& menu, std::optional<UINT>& nChosen) {
    AppendItems(qMenu, qMenu, menu, nChosen);
}

std::optional<UINT> wirelet::ItemOfKey(const CMenu& menu, const QKeySequence& key) {
    for (const CMenu::Item& item : menu.GetItems()) {
        if (item.pPopup) {
            if (const std::optional<UINT> nID = ItemOfKey(*item.pPopup, key))
                return nID;
            continue;
        }
        const QStringList parts = CaptionAndKey(item.strText);
        // Parsed sequences are compared, not text, so the letter case of a key name does not
        // matter. Greyed items match as well.
        if (parts.size() > 1 && QKeySequence(parts.at(1)) == key)
            return item.nID;
    }
    return std::nullopt;
}
