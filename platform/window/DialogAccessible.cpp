/*
 * Presents a dialog to screen readers with its open menu as one more child after its widgets. The
 * factory wraps dialog widgets in this interface, and the child methods ask for the open menu
 * afresh at each call, so they agree on its index as long as the same menu stays open.
 */
#include "DialogAccessible.h"

#include "DialogWidget.h"
#include "platform/editbox/EditBoxControl.h"

#include <QMenu>

namespace {

QAccessibleInterface* DialogFactory(const QString&, QObject* pObject) {
    // Dialogs have no meta-object of their own: they come as "QDialog".
    if (auto* pDialog = dynamic_cast<CDialogWidget*>(pObject))
        return new CDialogAccessible(pDialog);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

CDialogAccessible::CDialogAccessible(CDialogWidget* pWidget)
    : QAccessibleWidget(pWidget, QAccessible::Dialog) {}

QAccessibleInterface* CDialogAccessible::OpenMenu() const {
    auto* pDialog = static_cast<CDialogWidget*>(widget());
    QMenu* pMenu = pDialog ? pDialog->OpenMenu() : nullptr;
    return pMenu ? QAccessible::queryAccessibleInterface(pMenu) : nullptr;
}

int CDialogAccessible::childCount() const {
    return QAccessibleWidget::childCount() + (OpenMenu() ? 1 : 0);
}

// With five widget children, index 5 is the open menu, or null when none is open.
QAccessibleInterface* CDialogAccessible::child(int nIndex) const {
    const int nWidgets = QAccessibleWidget::childCount();
    if (nIndex == nWidgets)
        return OpenMenu();
    return QAccessibleWidget::child(nIndex);
}

int CDialogAccessible::indexOfChild(const QAccessibleInterface* pChild) const {
    QAccessibleInterface* pMenu = OpenMenu();
    if (pMenu && pChild == pMenu)
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(pChild);
}

void wirelet::InstallDialogAccessibility() {
    // The initialiser runs on the first call only, although every opened dialog calls this.
    static const bool bInstalled = [] {
        QAccessible::installFactory(DialogFactory);
        InstallEditBoxAccessibility();
        return true;
    }();
    (void)bInstalled;
}
