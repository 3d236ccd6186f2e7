#pragma once
// CWnd: the base of every object that receives window messages. A window gets a
// handle (HWND) while it is live; SendMessage with that handle calls the
// window's WindowProc synchronously and returns its result. A handle whose
// window is gone is simply not found any more: SendMessage to it returns 0.

#include "platform/WinTypes.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Finds the live window that a handle names; null when there is none.
    static CWnd* FromHandle(HWND hWnd);

    // Handles one message; the default does nothing and returns 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    // Gives this window a new live handle (once), and takes it away again.
    void CreateHandle();
    void DestroyHandle();
};

// Calls the window's WindowProc now and returns its result; 0 for a handle
// that names no live window.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
