#pragma once
// The plain value types and constants that the rest of the program shares with
// the window and socket layers: flags, message parameters, window handles.

#include <cstdint>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window handle names a live window object; it is never dereferenced.
struct HWND__;
using HWND = HWND__*;

// First message number that a program may give its own messages.
inline constexpr UINT WM_USER = 0x0400;
