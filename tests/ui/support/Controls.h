#pragma once
// The widget behind a dialog control, as the test needs it, and what the
// tests read from and do to the multi-line edit boxes.

#include "platform/text/CString.h"
#include "platform/window/Window.h"
#include "view/EditBox.h"

#include <QString>
#include <QWidget>
#include <string_view>

template <class T> T* ControlOf(const CWnd& dlg, int nID) {
    CWnd* pItem = dlg.GetDlgItem(nID);
    if (!pItem)
        return nullptr;
    return dynamic_cast<T*>(pItem->GetWidget());
}

// The multi-line edit box of a control.
inline CEditBox* BoxOf(const CWnd& dlg, int nID) {
    return ControlOf<CEditBox>(dlg, nID);
}

// The box's whole text, byte for byte.
inline CString BoxText(const CEditBox* pBox) {
    return CString(pBox->Text().Bytes(0, pBox->Text().Length()));
}

// The box's whole text as it shows it, line breaks as "\n".
inline QString BoxShownText(const CEditBox* pBox) {
    return pBox->DisplayText(0, pBox->Text().Length());
}

// Makes bytes the box's whole text the way a user does: select all, then put
// the new text in place of it.
inline void ReplaceBoxText(CEditBox* pBox, std::string_view bytes) {
    pBox->SelectAll();
    pBox->ReplaceSelection(bytes);
}
