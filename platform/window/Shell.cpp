#include "platform/window/Shell.h"

#include "WidgetText.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstring>

namespace {

// The desktop's own opener (xdg-open and its kin on Linux, started with an
// argument vector by Qt, never through a shell command line).
class CDesktopOpener : public CUrlOpener {
public:
    void Open(const CString& strAddress) override {
        QDesktopServices::openUrl(
            QUrl(wirelet::ToWidgetText(strAddress, false), QUrl::TolerantMode));
    }
};

CDesktopOpener g_desktopOpener;
CUrlOpener* g_pOpener = &g_desktopOpener;

} // namespace

CUrlOpener* wirelet::SetUrlOpener(CUrlOpener* pOpener) {
    CUrlOpener* pOld = g_pOpener;
    g_pOpener = pOpener ? pOpener : &g_desktopOpener;
    return pOld;
}

std::intptr_t ShellExecute(HWND, const char* pszVerb, const char* pszFile, const char*, const char*,
                           int) {
    if (!pszVerb || std::strcmp(pszVerb, "open") != 0 || !pszFile)
        return 0;
    g_pOpener->Open(CString(pszFile));
    return 42;
}
