#include "app/MainApp.h"

#include "app/CommandLineOptions.h"
#include "app/ReceiveLogCost.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/socket/AfxSockInit.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "res/ResourceTable.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

CMainApp theApp;

// Named explicitly: the program file is "wirelet", while window titles and
// message box captions say "Wirelet". Constructed before main, so the
// program's tables are in place before the platform's main reads the command
// line: its resources, its options, what a read of its log costs, and what
// it gives up before a read would wait for memory (the boxes' undo steps).
CMainApp::CMainApp() : CWinApp("Wirelet") {
    wirelet::SetResourceTable(ProgramResourceTable());
    wirelet::SetCommandLineTable(ProgramCommandLineTable());
    wirelet::SetReadMemoryCost(ReceiveLogReadCost());
    wirelet::SetMemoryRelief(&wirelet::DropEditBoxHistories);
}

CMainApp::~CMainApp() = default;

BOOL CMainApp::OnCmdMsg(UINT nID) {
    if (nID == ID_HELP) {
        OnHelp();
        return TRUE;
    }
    return CWinApp::OnCmdMsg(nID);
}

CommandLineVerdict CMainApp::ReadCommandLine(const CCommandLine& cmdLine) {
    return ReadProgramOptions(cmdLine, m_startCommand);
}

BOOL CMainApp::InitInstance() {
    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED);
        return FALSE;
    }

    CMainDlg dlg;
    dlg.m_cmdInfo = m_startCommand;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
