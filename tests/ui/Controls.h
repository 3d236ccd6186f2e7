#pragma once
// The widget behind a dialog control, as the test needs it.

#include "platform/Window.h"

#include <QWidget>

template <class T> T* ControlOf(const CWnd& dlg, int nID) {
    CWnd* pItem = dlg.GetDlgItem(nID);
    return pItem ? qobject_cast<T*>(pItem->GetWidget()) : nullptr;
}
