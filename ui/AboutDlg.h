#pragma once
// CAboutDlg: the About box (dialog 100): the icon, the version line, the
// maker's notice and OK. It has no members and binds nothing; OK, Enter,
// Escape and the close box end it through the dialog defaults.

#include "platform/window/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
