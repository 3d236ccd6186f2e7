// Template of the About box (dialog 100).

#include "res/Dialogs.h"
#include "res/Settings.h"
#include "res/resource.h"

namespace {

// The icon item names its picture by number, so its text stays empty. SS_NOPREFIX shows an
// ampersand in the version line as it stands instead of making a mnemonic.
const DLGITEMTEMPLATE kItems[] = {
    {ControlKind::Static, IDC_STATIC, "", 11, 17, 20, 20, SS_ICON, IDR_MAINFRAME},
    {ControlKind::Static, IDC_STATIC, WIRELET_VERSION_LINE, 40, 10, 119, 8,
     SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {ControlKind::Static, IDC_STATIC, WIRELET_NOTICE_TEXT, 40, 25, 119, 8, SS_LEFT | WS_GROUP},
    {ControlKind::Button, IDOK, "OK", 178, 7, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

} // namespace

// OK ends at 178 + 50 = 228, which leaves 7 of the 235 units.
const DLGTEMPLATE g_dlgAbout = {
    IDD_ABOUTBOX,
    "About Wirelet",
    235,
    55,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    kItems,
};
