#pragma once
// CRepeatDlg: the Repeat Send dialog (dialog 104). It asks how many copies of
// the send box's bytes to send (blank or 0: until stopped) and how many
// milliseconds apart; OK takes them only when both can be read.

#include "platform/window/Dialog.h"

class CRepeatDlg : public CDialog {
public:
    explicit CRepeatDlg(CWnd* pParent = nullptr);

    UINT m_nCount = 0; // 0: until stopped
    UINT m_nInterval = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
