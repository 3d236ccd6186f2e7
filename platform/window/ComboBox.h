#pragma once
// CComboBox: a drop-down list bound to a dialog's combo box control. The
// list keeps its items in the order they were added; adding an item to an
// empty list selects nothing, and deleting the selected item leaves nothing
// selected. Indexes start at 0; CB_ERR means "none".

#include "platform/window/Window.h"

inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    // Appends an item; returns its index, or CB_ERR when the list is not bound.
    int AddString(const char* pszString);
    // Removes item nIndex; returns the number of items left, or CB_ERR.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    // Selects item nSelect (-1: none); returns it, or CB_ERR when out of range.
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    // Copies item nIndex into rString (emptied when there is no such item).
    void GetLBText(int nIndex, CString& rString) const;
    // The first item after nIndexStart (-1: from the top) whose text equals
    // pszFind, ignoring case, searching round the list once; CB_ERR if none.
    int FindStringExact(int nIndexStart, const char* pszFind) const;
};
