#pragma once
// Dialog templates: what a dialog is made of, control by control, in the
// order of creation and tabbing. Positions and sizes are in dialog units (a
// quarter of the font's average character width, an eighth of its height).
// Templates are constant data owned by the resources; the dialog builder
// only reads them.

#include "platform/window/WinUser.h"

#include <span>

// Window styles.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000; // on a dialog, not a control
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;

// Edit styles.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BITMAP = 0x000E;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_SUNKEN = 0x1000;

// Combo box styles.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;

// The window class of a control.
enum class ControlKind { Button, Edit, Static, ComboBox };

struct DLGITEMTEMPLATE {
    ControlKind kind;
    int nID; // IDC_STATIC for controls that nobody addresses
    const char* pszCaption;
    int x, y, cx, cy;
    DWORD style;
    // Picture controls: the id of the bitmap or icon they show.
    UINT nImageID = 0;
    // Labels and group boxes: the id of the control they name for screen
    // readers and keyboard mnemonics; 0 when they name none.
    int nNamesID = 0;
    // Controls without a caption that no label names (pictures): their name
    // for screen readers.
    const char* pszAccessibleName = nullptr;
};

struct DLGTEMPLATE {
    UINT nID;
    const char* pszCaption;
    int cx, cy;
    const char* pszFaceName; // the font the template asks for
    int nPointSize;
    DWORD style;
    DWORD exStyle;
    std::span<const DLGITEMTEMPLATE> items;
};

// One entry of the string table.
struct STRINGTABLE_ENTRY {
    UINT nID;
    const char* pszText;
};

// Everything the program keeps as resources, as the resource folder lists it.
struct RESOURCE_TABLE {
    std::span<const DLGTEMPLATE* const> dialogs;
    std::span<const STRINGTABLE_ENTRY> strings;
    // The address of the program's help pages, opened by the Help command.
    const char* pszHelpAddress;
    // The product version, as the program's version option prints it.
    const char* pszVersion;
    // The id of the program's desktop entry (its file name without
    // ".desktop"). The window system finds the entry and its icon for the
    // program's windows by it.
    const char* pszDesktopEntry;
};
