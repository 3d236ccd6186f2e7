// The edit box's part in finding: the keys that open the find window and
// find again, and the window itself, made on first use and kept with the box.
#include "view/EditBox.h"

#include "view/FindDialog.h"

#include <QKeyEvent>

CFindDialog& CEditBox::FindWindow() {
    if (!m_pFind)
        m_pFind = new CFindDialog(*this);
    return *m_pFind;
}

void CEditBox::OpenFind() {
    FindWindow().Open();
}

void CEditBox::FindAgain(bool bForward) {
    FindWindow().FindNext(bForward);
}

bool CEditBox::HandleFindKey(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Find))
        OpenFind();
    else if (pEvent->matches(QKeySequence::FindNext))
        FindAgain(true);
    else if (pEvent->matches(QKeySequence::FindPrevious))
        FindAgain(false);
    else
        return false;
    return true;
}
