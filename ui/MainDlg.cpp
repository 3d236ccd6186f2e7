/*
 * Sets up the main window, routes its messages and commands to their handlers, and switches
 * between server and client mode. OnInitDialog prepares the controls, menus, log and address
 * fields before it enters server mode, and posts the start command last, which comes back through
 * WindowProc. OnCommand offers each command to the send box first and leaves to CDialog what no
 * handler takes. Set-up and both mode buttons go through EnterMode, which runs OnShutdown and then
 * refreshes the boxes from the member variables.
 */
#include "ui/MainDlg.h"

#include "format/DumpFormat.h"
#include "net/EndpointEvents.h"
#include "net/Outgoing.h"
#include "platform/socket/HostAddresses.h"
#include "platform/window/Gdi.h"
#include "platform/window/Menu.h"
#include "platform/window/PaintDC.h"
#include "platform/window/PostMessage.h"
#include "platform/window/Resources.h"
#include "platform/window/Shell.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "ui/AboutDlg.h"

namespace {

constexpr UINT kDefaultPort = 48569;

} // namespace

CMainDlg::CMainDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent), m_pListener(nullptr), m_pClient(nullptr), m_bServerMode(TRUE),
      m_nPort(0), m_hIcon(wirelet::LoadIcon(IDR_MAINFRAME)) {}

CMainDlg::~CMainDlg() = default;

LRESULT CMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SERVER_EVENT:
        return OnServerEvent(wParam, lParam);
    case WM_CLIENT_EVENT:
        return OnClientEvent(wParam, lParam);
    case WM_OUTGOING_EVENT:
        // lParam carries the address of the report, which has to stay valid until this handler
        // returns.
        return OnOutgoingEvent(*reinterpret_cast<const COutgoingReport*>(lParam));
    case WM_TIMER:
        OnTimer(static_cast<UINT>(wParam));
        return 0;
    case WM_START_COMMAND:
        RunStartCommand(m_cmdInfo);
        return 0;
    case WM_LOG_FILE_TROUBLE:
        OnLogFileTrouble();
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

BOOL CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Comes before the test for BN_CLICKED and gets the whole wParam, so it can tell notification
    // codes apart as well as ids.
    if (OnSendBoxCommand(wParam))
        return TRUE;
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LISTEN:
            OnListen();
            return TRUE;
        case IDC_SHUTDOWN:
            OnShutdown();
            return TRUE;
        case IDC_DOWNLOAD:
            OnDownload();
            return TRUE;
        case IDC_CLIENT:
            OnClient();
            return TRUE;
        case IDC_SERVER:
            OnServer();
            return TRUE;
        case IDC_SEND:
            OnSendText();
            return TRUE;
        case IDC_CLOSE_CONNECTION:
            OnCloseConnection();
            return TRUE;
        default:
            // A menu command has 0 in its high word, the same value as BN_CLICKED, so the items of
            // the log and connection menus arrive here too.
            if (OnLogCommand(LOWORD(wParam)) || OnClosingCommand(LOWORD(wParam)))
                return TRUE;
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    // pDX carries the direction. UpdateData(FALSE) writes all the variables bound by DDX_Text into
    // their boxes, so a variable that is out of date overwrites what was typed there.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PEERS, m_cbPeers);
    DDX_Control(pDX, IDC_BANNER, m_banner);
    DDX_Control(pDX, IDC_PROMO_TEXT, m_link);
    DDX_Control(pDX, IDC_INTERFACE, m_cbInterface);
    DDX_Text(pDX, IDC_PORT, m_nPort);
    DDX_Text(pDX, IDC_IP, m_strIP);
    DDX_Text(pDX, IDC_RECEIVE, m_strReceive);
    DDX_Text(pDX, IDC_SEND_TEXT, m_strSend);
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        AfxLoadString(IDS_ABOUTBOX, strAboutMenu);
        // With no text for the item, the separator is left out as well.
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_link.SetURL(WIRELET_PROMO_URL);

    LOGFONT logFont;
    if (CFont* pFont = GetFont(); pFont && pFont->GetLogFont(&logFont)) {
        // Only the pitch, family and face name change; the height stays that of the dialog font.
        // The empty face name leaves the choice of font to the pitch and family.
        logFont.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        logFont.lfFaceName[0] = '\0';
        if (m_fontReceive.CreateFontIndirect(&logFont))
            if (CWnd* pReceive = GetDlgItem(IDC_RECEIVE))
                pReceive->SetFont(&m_fontReceive);
    }
    // The log keeps each read as its bytes, shown as their dump.
    if (CWnd* pReceive = GetDlgItem(IDC_RECEIVE))
        pReceive->SetRecordFormat(&DumpFormat());

    SetControlMenu(IDC_RECEIVE, m_receiveMenu.GetMenu());
    SetControlMenu(IDC_PEERS, m_connectionMenu.GetMenu());
    SetControlMenu(IDC_CLOSE_CONNECTION, m_connectionMenu.GetMenu());
    if (CWnd* pGroup = GetDlgItem(IDC_RECEIVE_GROUP))
        pGroup->GetWindowText(m_strReceiveCaption);
    m_logChoices = m_cmdInfo.m_log;
    // ApplyLogChoices first runs without a file name; the file from the command line is started
    // only after the other choices are in effect.
    m_logChoices.m_strFile.Empty();
    ApplyLogChoices();
    if (!m_cmdInfo.m_log.m_strFile.IsEmpty())
        StartLogFile(m_cmdInfo.m_log.m_strFile);

    m_pListener = nullptr;
    m_pClient = nullptr;

    for (const CString& strAddress : wirelet::GetHostAddresses())
        m_cbInterface.AddString(strAddress);
    m_cbInterface.SetCurSel(0);
    // The first address in the list is the one selected, and it also becomes the starting text of
    // the IP box through m_strIP.
    m_cbInterface.GetLBText(0, m_strInterface);
    m_strIP = m_strInterface;

    m_nPort = kDefaultPort;
    UpdateData(FALSE);

    EnterMode(TRUE);
    InitSendBox();
    // Posted, so that it runs once the window is shown and its loop runs:
    // a refused port's message box and a connect's wait need both.
    if (m_cmdInfo.m_nStartCommand != CStartCommand::Nothing)
        PostMessage(GetSafeHwnd(), WM_START_COMMAND, 0, 0);
    return TRUE;
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system uses the low four bits of nID for itself, so they are masked off. IDM_ABOUTBOX
    // can match only because its own low four bits are zero.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CMainDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // The background has to be erased before DrawIcon, or it would wipe out the icon.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // Centres the icon, with an odd remainder rounded up: a 32-pixel icon in a width of 37 starts
    // at (37 - 32 + 1) / 2 = 3, and in a width of 36 at 2.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMainDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CMainDlg::OnDownload() {
    const CString strURL(WIRELET_DOWNLOAD_URL);
    ShellExecute(nullptr, "open", strURL, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainDlg::OnServer() {
    EnterMode(TRUE);
}

void CMainDlg::OnClient() {
    EnterMode(FALSE);
}

// Does all its steps even when the mode stays the same, so a click on the current mode's button
// also runs OnShutdown.
void CMainDlg::EnterMode(BOOL bServerMode) {
    m_bServerMode = bServerMode;
    CheckDlgButton(IDC_SERVER, bServerMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CLIENT, bServerMode ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_LISTEN, bServerMode ? "Listen" : "Connect");
    if (CWnd* pIP = GetDlgItem(IDC_IP))
        pIP->EnableWindow(!bServerMode);
    // m_bServerMode already holds the new mode here, so during a switch it does not tell which
    // mode's endpoint is still open.
    OnShutdown();
    UpdateData(FALSE);
}
