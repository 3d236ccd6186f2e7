#pragma once
// CWinApp: the one application object. The program defines exactly one
// (a global); the platform's main finds it, creates the Qt application and
// runs InitInstance. A program whose InitInstance returns FALSE ends right
// after it; otherwise Run keeps the event loop going until the last window
// closes.

#include "platform/text/CString.h"
#include "platform/window/CommandLine.h"
#include "platform/window/WinUser.h"

class CWnd;

class CWinApp {
public:
    // pszAppName null: the program's file name without its extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // The exit code of the program.
    virtual int ExitInstance() { return 0; }
    virtual int Run();

    // A command that no window handled comes here; TRUE when it was handled.
    // The application's message map overrides this.
    virtual BOOL OnCmdMsg(UINT nID);

    // The Help command: opens the program's help pages in the browser.
    void OnHelp();

    // Says what the options of the command line mean, read with the table the
    // program registered (wirelet::SetCommandLineTable), before the program's
    // window system is set up: the platform's main prints the verdict's texts
    // and ends the program when it says so. Not called when the program was
    // not started by the platform's main (tests). By default: go on.
    virtual CommandLineVerdict ReadCommandLine(const CCommandLine& cmdLine);

    // The caption of every message box.
    const char* m_pszAppName = nullptr;
    // The window that stands for the program, if any; not owned.
    CWnd* m_pMainWnd = nullptr;

private:
    friend int AfxWinMain(int argc, char** argv);
    CString m_strAppName;
};

// The application object; null when the program has none (tests).
CWinApp* AfxGetApp();
// The application name: the application object's, or else the program's
// file name without its extension.
const char* AfxGetAppName();
CWnd* AfxGetMainWnd();

// The platform's main: reads the command line with the program's option
// table (an option may end the program here, without a display), creates the
// Qt application (which also sets the C locale from the environment), starts
// the framework (wirelet::StartFramework), names the application after the
// application object and links it to the program's desktop entry (the
// resource table's), then runs the application object.
int AfxWinMain(int argc, char** argv);
