/*
 * Takes the program from main to its exit code around one application object. That object
 * registers itself in g_pApp on construction, so it must exist before AfxWinMain runs. AfxWinMain
 * reads the options under a short-lived core application, then creates the GUI one, settles the
 * name and calls InitInstance.
 */
#include "platform/window/WinApp.h"

#include "CommandLineParser.h"
#include "platform/text/TextCodec.h"
#include "platform/window/FrameworkStart.h"
#include "platform/window/Resources.h"
#include "platform/window/Shell.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

CWinApp* g_pApp = nullptr;

CString FileBaseName() {
    return wirelet::FromWidgetText(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(), false);
}

} // namespace

CWinApp::CWinApp(const char* pszAppName) {
    if (pszAppName) {
        m_strAppName = pszAppName;
        // Points into m_strAppName's buffer, so it holds only while that string stays unchanged.
        m_pszAppName = m_strAppName.GetString();
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An object constructed later has taken the place and stays registered.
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

CommandLineVerdict CWinApp::ReadCommandLine(const CCommandLine&) {
    return {};
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

const char* AfxGetAppName() {
    if (g_pApp && g_pApp->m_pszAppName)
        return g_pApp->m_pszAppName;
    // Static because the returned pointer must outlive the call; the next call that gets here
    // refills it.
    static CString strName;
    strName = FileBaseName();
    return strName.GetString();
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    {
        // A core application is enough to read the options, so an option
        // that ends the program needs no display; the GUI one comes after it.
        const QCoreApplication core(argc, argv);
        CCommandLine cmdLine;
        CommandLineVerdict verdict =
            wirelet::ParseCommandLine(QCoreApplication::arguments(), cmdLine);
        // A parser verdict that ends the program stands, and the application is not asked.
        if (!verdict.bExit)
            verdict = pApp->ReadCommandLine(cmdLine);
        std::fputs(verdict.strOut, stdout);
        std::fputs(verdict.strErr, stderr);
        if (verdict.bExit)
            return verdict.nExitCode;
    }
    QApplication app(argc, argv);
    wirelet::StartFramework();
    // Qt knows the file path only once an application object exists, so the constructor of a
    // global CWinApp can't fill in this name.
    if (!pApp->m_pszAppName) {
        pApp->m_strAppName = FileBaseName();
        pApp->m_pszAppName = pApp->m_strAppName.GetString();
    }
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(pApp->m_pszAppName));
    // Before any window: on Wayland it becomes each window's application id.
    QGuiApplication::setDesktopFileName(
        QString::fromLatin1(wirelet::ResourceTable().pszDesktopEntry));
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
