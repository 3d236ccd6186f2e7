#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// What screen readers see of a dialog: the dialog as Qt's accessibility
// presents any widget, plus the menu open over it (its system menu, or a
// control's context menu) while that is open.
//
// Qt publishes a pop-up menu only as the child of the menu bar or menu it
// drops from. Qt's application object leaves pop-ups out of its top-level
// windows, and a widget leaves menus out of its children, so a menu that pops
// up from a dialog is nobody's child: it is missing from the tree while open.
// The dialog therefore lists its open menu as its last child (the menu
// already names the dialog, its parent widget, as its accessible parent;
// every menu of the dialog and its controls is made with the dialog as its
// parent widget).
// Platform-internal.

#include <QAccessibleWidget>

class CDialogWidget;

class CDialogAccessible : public QAccessibleWidget {
public:
    explicit CDialogAccessible(CDialogWidget* pWidget);

    int childCount() const override;
    QAccessibleInterface* child(int nIndex) const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;

private:
    QAccessibleInterface* OpenMenu() const;
};

namespace wirelet {

// Makes every dialog of the platform use CDialogAccessible; once per program.
void InstallDialogAccessibility();

} // namespace wirelet
