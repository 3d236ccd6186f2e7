#pragma once
// CFileDialog: the desktop's own dialog for choosing a file to read (an open
// dialog) or to write (a save dialog), modal to the window that asks. The
// path chosen comes back in the file system's encoding, as the system's
// file calls take it.

#include "platform/text/CString.h"
#include "platform/window/WinUser.h"

#include <cstdint>

class CWnd;

// Asks before a save dialog names a file that exists already.
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;

class CFileDialog {
public:
    // bOpenFileDialog: TRUE to choose an existing file to read, FALSE to name
    // one to write. pszFileName: the name offered first; may be null.
    CFileDialog(BOOL bOpenFileDialog, const char* pszTitle, const char* pszFileName = nullptr,
                DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // Runs the dialog: IDOK with a file chosen, IDCANCEL otherwise.
    std::intptr_t DoModal();
    // The file chosen, a full path.
    CString GetPathName() const { return m_strPathName; }

private:
    BOOL m_bOpenFileDialog;
    CString m_strTitle;
    CString m_strFileName;
    DWORD m_dwFlags;
    CWnd* m_pParentWnd;
    CString m_strPathName;
};
