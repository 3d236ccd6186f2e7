#pragma once
// Handing a web address to the desktop, which opens it in the user's browser.
// The opener is an object: the desktop's by default; a program (or a test)
// may put another in its place.

#include "platform/text/CString.h"
#include "platform/window/WinUser.h"

class CUrlOpener {
public:
    virtual ~CUrlOpener() = default;
    // Asks for the address to be shown; returns without waiting for it.
    virtual void Open(const CString& strAddress) = 0;
};

namespace wirelet {

// Makes pOpener (not owned; null: the desktop's opener) the one that
// ShellExecute uses; returns the one used before.
CUrlOpener* SetUrlOpener(CUrlOpener* pOpener);

} // namespace wirelet

// With the verb "open": hands pszFile to the opener and returns a value above
// 32. Any other verb, or no file, does nothing and returns 0. The owner window,
// parameters, directory and show command play no part here.
std::intptr_t ShellExecute(HWND hWnd, const char* pszVerb, const char* pszFile,
                           const char* pszParameters, const char* pszDirectory, int nShowCmd);
