/*
 * Carries out the list calls on the QComboBox behind the window, which is looked up anew in each
 * call, so no state is kept here. Texts cross as single-line text. Where Qt would change the
 * selection by itself, adding and deleting set it back to what the list promises.
 */
#include "platform/window/ComboBox.h"

#include "WidgetText.h"

#include <QComboBox>

namespace {

// Null both when the window has no widget and when the widget is not a combo box.
QComboBox* Combo(const CWnd* pWnd) {
    return qobject_cast<QComboBox*>(pWnd->GetWidget());
}

} // namespace

int CComboBox::AddString(const char* pszString) {
    QComboBox* pCombo = Combo(this);
    if (!pCombo)
        return CB_ERR;
    const int nSelected = pCombo->currentIndex();
    pCombo->addItem(wirelet::ToWidgetText(CString(pszString), false));
    // Qt selects the first item added to an empty list; the list does not.
    pCombo->setCurrentIndex(nSelected);
    return pCombo->count() - 1;
}

int CComboBox::DeleteString(UINT nIndex) {
    QComboBox* pCombo = Combo(this);
    // The comparison is unsigned, so a -1 from a caller becomes a huge index and is refused too.
    if (!pCombo || nIndex >= static_cast<UINT>(pCombo->count()))
        return CB_ERR;
    const int nIndexInt = static_cast<int>(nIndex);
    const int nSelected = pCombo->currentIndex();
    pCombo->removeItem(nIndexInt);
    // Qt moves the selection to a neighbour of a removed selected item.
    if (nSelected == nIndexInt)
        pCombo->setCurrentIndex(-1);
    return pCombo->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* pCombo = Combo(this))
        pCombo->clear();
}

int CComboBox::GetCount() const {
    QComboBox* pCombo = Combo(this);
    return pCombo ? pCombo->count() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    QComboBox* pCombo = Combo(this);
    if (!pCombo)
        return CB_ERR;
    if (nSelect < -1 || nSelect >= pCombo->count()) {
        pCombo->setCurrentIndex(-1);
        return CB_ERR;
    }
    pCombo->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::GetCurSel() const {
    QComboBox* pCombo = Combo(this);
    return pCombo ? pCombo->currentIndex() : CB_ERR;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    QComboBox* pCombo = Combo(this);
    rString = pCombo && nIndex >= 0 && nIndex < pCombo->count()
                  ? wirelet::FromWidgetText(pCombo->itemText(nIndex), false)
                  : CString();
}

int CComboBox::FindStringExact(int nIndexStart, const char* pszFind) const {
    QComboBox* pCombo = Combo(this);
    if (!pCombo || pCombo->count() == 0)
        return CB_ERR;
    const QString find = wirelet::ToWidgetText(CString(pszFind), false);
    const int nCount = pCombo->count();
    // The search begins one past nIndexStart and the modulo wraps it, so the start item itself is
    // tried last: with 3 items and a start of 2, nFirst is 3 and the order is 0, 1, 2.
    const int nFirst = nIndexStart < 0 || nIndexStart >= nCount ? 0 : nIndexStart + 1;
    for (int i = 0; i < nCount; ++i) {
        const int nIndex = (nFirst + i) % nCount;
        if (pCombo->itemText(nIndex).compare(find, Qt::CaseInsensitive) == 0)
            return nIndex;
    }
    return CB_ERR;
}
