#pragma once
// The window layer's shared vocabulary: message numbers, command and
// notification codes, and the small value types (points, rectangles, colours,
// resource handles) that the dialogs and controls pass around.

#include "platform/text/WinTypes.h"

#include <cstdint>

using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;

inline constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
inline constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Handles of shared resources: they name objects that the platform loads once
// and keeps for the life of the program. They are never dereferenced outside it.
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HDC__;
using HDC = HDC__*;

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Messages.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// A timer's tick (platform/window/Timer.h): wParam is the timer's number.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
// A control's colour request, reflected back to the control itself:
// wParam is the CDC*, lParam the kind of control (CTLCOLOR_STATIC).
inline constexpr UINT WM_REFLECT_CTLCOLOR = 0x2019;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// Command ids and notification codes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;
inline constexpr WORD BN_CLICKED = 0;
// A multi-line edit's text changed (once per turn of the event loop, however
// many changes it made).
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr UINT ID_HELP = 0xE146;

// System commands.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;

// Hit-test codes.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTCLIENT = 1;

// Button states.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;

// Message box flags and answers.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// Menu item kinds and states.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
// A checked item of a group of which one is checked, shown as such.
inline constexpr UINT MFT_RADIOCHECK = 0x0200;

// Show commands.
inline constexpr int SW_SHOWNORMAL = 1;

// Background modes and stock objects for painting.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int NULL_BRUSH = 5;

// Font pitch and family (LOGFONT::lfPitchAndFamily): the pitch in the low
// bits, the family above.
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_MODERN = 0x30;

// System metrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
