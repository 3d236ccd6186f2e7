#pragma once
// The widget behind a dialog control, as the test needs it: with all text
// that waits for it taken in, so that reading the widget sees everything.

#include "MultiLineFeed.h"
#include "platform/window/Window.h"

#include <QWidget>

template <class T> T* ControlOf(const CWnd& dlg, int nID) {
    CWnd* pItem = dlg.GetDlgItem(nID);
    if (!pItem)
        return nullptr;
    wirelet::CompleteWidgetText(pItem->GetWidget());
    return qobject_cast<T*>(pItem->GetWidget());
}
