#pragma once
// CMainApp: the application object. It starts the socket layer, runs the
// main window modally and ends the program when the window closes.

#include "platform/window/WinApp.h"
#include "ui/StartCommand.h"

class CMainApp : public CWinApp {
public:
    CMainApp();
    ~CMainApp() override;

    // Runs the whole life of the program; always FALSE, so that the program
    // ends afterwards.
    BOOL InitInstance() override;
    // Message map: ID_HELP goes to CWinApp::OnHelp.
    BOOL OnCmdMsg(UINT nID) override;
    // The program's options (app/CommandLineOptions.h); a start command is
    // kept for the main window.
    CommandLineVerdict ReadCommandLine(const CCommandLine& cmdLine) override;

private:
    CStartCommand m_startCommand;
};

extern CMainApp theApp;
