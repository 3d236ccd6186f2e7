#pragma once
// CWnd: the base of every object that receives window messages. A window gets a
// handle (HWND) while it is live; SendMessage with that handle calls the
// window's WindowProc synchronously and returns its result. A handle whose
// window is gone is simply not found any more: SendMessage to it returns 0.
//
// A CWnd may stand for a widget: a dialog it created, or a control of a dialog
// that it was bound to (SubclassDlgItem). It never owns a control's widget: the
// dialog's widget does, and when the widget goes the CWnd lets go of it and of
// its handle. Messages that the widget produces (cursor, mouse press, hit test,
// colour request) reach WindowProc; whatever a subclass does not handle goes
// to DefWindowProc, which lets the widget behave as it would by itself.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowHandle.h"

#include <map>
#include <memory>

class QWidget;
class CFont;
class CWnd;

namespace wirelet {

// Runs a message that stands for a widget event through pWnd->WindowProc.
// Returns true when the handler dealt with it; false when it asked for the
// default handling (the widget then handles the event itself) or when the
// window object was destroyed meanwhile.
bool HandleWidgetMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

} // namespace wirelet

// What ties a window object to its widget. The widget side of the platform
// provides it; the window object owns it while it stands for the widget.
class CWndBinding {
public:
    virtual ~CWndBinding() = default;
    // The platform's own handling of a message of this widget.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The widget's font, as an object that the binding owns.
    virtual CFont* GetFont() = 0;
};

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Finds the live window that a handle names; null when there is none.
    static CWnd* FromHandle(HWND hWnd);

    // Handles one message. The default passes it to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Sends a message to this window now; 0 when it has no handle.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Binds this object to the control nID of pParent, which must be a live
    // dialog, then calls PreSubclassWindow before any message of the control
    // arrives. FALSE when there is no such control or this object is bound
    // already.
    BOOL SubclassDlgItem(int nID, CWnd* pParent);
    // Called once bound, before any message of the widget arrives here.
    virtual void PreSubclassWindow() {}

    // The widget this window stands for; null when it has none.
    QWidget* GetWidget() const { return m_pWidget; }

    void SetWindowText(const char* pszText);
    void GetWindowText(CString& strText) const;
    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    void GetClientRect(CRect* pRect) const;
    // Sets the window's big or small icon; returns the previous one of that size.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    // The window's current font, as an object that this window owns until the
    // next call; SetFont does not take ownership of the font.
    CFont* GetFont() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // A multi-line edit's format of the records its text may hold (see
    // platform/text/RecordFormat.h), which its find window's bytes mode
    // reads; without one the box has no bytes mode. The format outlives it.
    void SetRecordFormat(const CRecordFormat* pFormat);

    // The control nID of this dialog: its bound object if it has one, otherwise
    // an object that this window keeps until its widget goes. Null when there is
    // no such control.
    CWnd* GetDlgItem(int nID) const;
    void SetDlgItemText(int nID, const char* pszText);
    void CheckDlgButton(int nID, UINT nCheck);

    HWND m_hWnd = nullptr;

protected:
    // The platform's own handling of a message: lets the widget do what it does
    // by itself with the event behind it.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc of the message being handled now.
    LRESULT Default();

    // Gives this window a new live handle (once), and takes it away again.
    void CreateHandle();
    void DestroyHandle();

    // Makes this object stand for pWidget (with a new handle) until the widget
    // goes or Detach is called.
    void Attach(QWidget* pWidget);
    void Detach();
    // Called when the widget has been destroyed under this object.
    void OnWidgetDestroyed();

private:
    friend class CWndHook;
    friend LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend bool wirelet::HandleWidgetMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT* pResult);

    QWidget* m_pWidget = nullptr;
    std::unique_ptr<CWndBinding> m_pBinding;
    mutable std::map<int, std::unique_ptr<CWnd>> m_tempItems;
    HICON m_hIconBig = nullptr;
    HICON m_hIconSmall = nullptr;
    // Set by DefWindowProc, so that the widget's own handling runs afterwards.
    bool m_bDefaulted = false;
    // The message being handled now, for Default().
    UINT m_nMsg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

// Runs one message through pWnd->WindowProc. Every dispatch goes through here:
// a failed allocation abandons the message, shows "Out of memory." and returns 0.
LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
