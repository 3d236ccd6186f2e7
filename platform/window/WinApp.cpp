#include "platform/window/WinApp.h"

#include "platform/window/Resources.h"
#include "platform/window/Shell.h"

#include <QApplication>
#include <QFileInfo>

namespace {

CWinApp* g_pApp = nullptr;

CString ProgramName() {
    const QByteArray name =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLocal8Bit();
    return CString(name.constData(), static_cast<int>(name.size()));
}

} // namespace

CWinApp::CWinApp(const char* pszAppName) {
    if (pszAppName) {
        m_strAppName = pszAppName;
        m_pszAppName = m_strAppName.GetString();
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

int CWinApp::Run() {
    QApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::OnCmdMsg(UINT) {
    return FALSE;
}

void CWinApp::OnHelp() {
    ShellExecute(nullptr, "open", wirelet::ResourceTable().pszHelpAddress, nullptr, nullptr,
                 SW_SHOWNORMAL);
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

const char* AfxGetAppName() {
    if (g_pApp && g_pApp->m_pszAppName)
        return g_pApp->m_pszAppName;
    static CString strName;
    strName = ProgramName();
    return strName.GetString();
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    QApplication app(argc, argv);
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    if (!pApp->m_pszAppName) {
        pApp->m_strAppName = ProgramName();
        pApp->m_pszAppName = pApp->m_strAppName.GetString();
    }
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(pApp->m_pszAppName));
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
