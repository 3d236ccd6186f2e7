// Template of the main window (dialog 102): its controls in creation and tab
// order, positions and sizes in dialog units.

#include "res/Dialogs.h"
#include "res/Settings.h"
#include "res/resource.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kLineEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Entries can be picked but not typed. The height of 44 given to these boxes below includes the
// opened list.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// ES_WANTRETURN makes Enter start a new line instead of pressing a default button; ES_AUTOHSCROLL
// keeps long lines unwrapped.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_BORDER | WS_TABSTOP;

// Array order is tab order, so Tab reaches Port before IP although IP stands to its left. The last
// number of a label or group box, where given, is the control it names. Server and Client share
// the group that the Interface label opens with WS_GROUP, so choosing one clears the other; an
// item with WS_GROUP put between them would split the pair.
const DLGITEMTEMPLATE kItems[] = {
    {ControlKind::Static, IDC_BANNER, "", 7, 7, 407, 54, SS_BITMAP | SS_NOTIFY | SS_SUNKEN,
     IDB_BANNER, 0, "Banner"},
    {ControlKind::Static, IDC_STATIC, "IP:", 129, 95, 10, 8, kLabel, 0, IDC_IP},
    {ControlKind::Static, IDC_STATIC, "Port:", 209, 95, 16, 8, kLabel, 0, IDC_PORT},
    {ControlKind::Edit, IDC_PORT, "", 229, 92, 47, 14, kLineEdit},
    {ControlKind::Edit, IDC_IP, "", 143, 92, 54, 14, kLineEdit},
    {ControlKind::Button, IDC_LISTEN, "Listen", 343, 90, 66, 14, kButton},
    {ControlKind::Button, IDC_SHUTDOWN, "Shutdown", 342, 109, 66, 14, kButton},
    {ControlKind::ComboBox, IDC_INTERFACE, "", 49, 92, 73, 44, kDropList},
    {ControlKind::Static, IDC_PROMO_TEXT, WIRELET_PROMO_TEXT, 10, 66, 335, 8,
     SS_LEFT | SS_NOTIFY | WS_GROUP},
    {ControlKind::Button, IDC_DOWNLOAD, "Download Now!", 348, 62, 61, 17, kButton},
    {ControlKind::Button, IDC_STATIC, "Wirelet", 7, 80, 406, 49, BS_GROUPBOX},
    {ControlKind::Static, IDC_STATIC, "Interface:", 14, 95, 31, 8, kLabel, 0, IDC_INTERFACE},
    {ControlKind::Button, IDC_SERVER, "Server", 292, 92, 37, 10, BS_AUTORADIOBUTTON},
    {ControlKind::Button, IDC_CLIENT, "Client", 292, 112, 33, 10, BS_AUTORADIOBUTTON},
    {ControlKind::Edit, IDC_RECEIVE, "", 13, 203, 394, 123, kMultiLine | WS_VSCROLL | WS_HSCROLL},
    {ControlKind::Button, IDC_RECEIVE_GROUP, "Receive", 7, 192, 406, 138, BS_GROUPBOX, 0,
     IDC_RECEIVE},
    {ControlKind::Button, IDC_SEND_GROUP, "Send", 7, 131, 406, 57, BS_GROUPBOX, 0, IDC_SEND_TEXT},
    {ControlKind::Edit, IDC_SEND_TEXT, "", 13, 142, 394, 42, kMultiLine | WS_VSCROLL},
    {ControlKind::Button, IDC_SEND, "Send", 209, 111, 70, 14, kButton},
    {ControlKind::ComboBox, IDC_PEERS, "", 40, 111, 82, 44, kDropList},
    {ControlKind::Button, IDC_CLOSE_CONNECTION, "Close Connection", 128, 111, 70, 14, kButton},
    {ControlKind::Static, IDC_STATIC, "Peers:", 15, 114, 21, 8, kLabel, 0, IDC_PEERS},
};

} // namespace

// The size has to follow the items: the Receive group ends at 192 + 138 = 330, 7 units above the
// bottom at 337.
const DLGTEMPLATE g_dlgMain = {
    IDD_MAIN,
    "Wirelet",
    420,
    337,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME,
    WS_EX_APPWINDOW,
    kItems,
};
