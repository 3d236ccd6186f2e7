/*
 * Moves text between a CString and an edit box, and does nothing for other widgets. Text below the
 * compare limit is not shown again if the box already holds it.
 */
#include "MultiLineFeed.h"

#include "EditBox.h"

void wirelet::FeedMultiLineText(QWidget* pWidget, const CString& strText) {
    auto* pBox = dynamic_cast<CEditBox*>(pWidget);
    if (!pBox)
        return;
    if (strText.GetLength() < kCompareLimit &&
        (pBox->ShowsTextOf(strText) ||
         pBox->Text().Bytes(0, pBox->Text().Length()) == strText.View()))
        return;
    pBox->ShowText(strText);
}

void wirelet::ReadMultiLineText(QWidget* pWidget, CString& strText) {
    if (auto* pBox = dynamic_cast<CEditBox*>(pWidget))
        pBox->WriteTextTo(strText);
}
