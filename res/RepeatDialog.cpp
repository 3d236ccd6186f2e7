// Template of the Repeat Send dialog (dialog 104): how many copies of the
// send box's bytes to send, and how many milliseconds apart.

#include "res/Dialogs.h"
#include "res/resource.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kLineEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const DLGITEMTEMPLATE kItems[] = {
    {ControlKind::Static, IDC_STATIC, "&Copies (blank or 0: until stopped):", 7, 10, 140, 8, kLabel,
     0, IDC_REPEAT_COUNT},
    {ControlKind::Edit, IDC_REPEAT_COUNT, "", 150, 7, 55, 14, kLineEdit},
    {ControlKind::Static, IDC_STATIC, "&Interval (milliseconds):", 7, 28, 140, 8, kLabel, 0,
     IDC_REPEAT_INTERVAL},
    {ControlKind::Edit, IDC_REPEAT_INTERVAL, "", 150, 25, 55, 14, kLineEdit},
    {ControlKind::Button, IDOK, "OK", 101, 46, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, "Cancel", 155, 46, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

} // namespace

const DLGTEMPLATE g_dlgRepeat = {
    IDD_REPEAT,
    "Repeat Send",
    212,
    67,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    kItems,
};
