#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Builds a dialog's controls from its template: one widget per item, in
// template order, as children of the dialog widget (which owns them).
// Platform-internal.

#include <vector>

class QWidget;
class CDialogUnits;
struct DLGTEMPLATE;

namespace wirelet {

// Returns the controls in template order. Tab order follows it; radio buttons
// are grouped by the items that start a group; labels and group boxes become
// the accessible names (and buddies) of the controls they name.
std::vector<QWidget*> BuildControls(QWidget* pDialog, const DLGTEMPLATE& dlgTemplate,
                                    const CDialogUnits& units);

} // namespace wirelet
