#pragma once
// CMainDlg: the main window (dialog 102). It holds the variables behind its
// boxes, the two lists, the link controls and the mode, and exchanges the
// variables with the boxes through DoDataExchange. It owns at most one network
// endpoint, the one of the current mode (m_pListener in server mode, m_pClient
// in client mode); its destructor closes neither: they end with the program.

#include "platform/logfile/LogFile.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Gdi.h"
#include "ui/BannerLink.h"
#include "ui/ConnectionMenu.h"
#include "ui/LogChoices.h"
#include "ui/ReceiveLogMenu.h"
#include "ui/RepeatSend.h"
#include "ui/SendBoxMenu.h"
#include "ui/SendChoices.h"
#include "ui/StartCommand.h"
#include "ui/TextLink.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

class CAsyncSocket;
class CListenSocket;
class CClientSocket;
class COutgoing;
struct COutgoingReport;

// Runs the command line's start command once the window is open.
inline constexpr UINT WM_START_COMMAND = WM_USER + 3;
// Tells the user why the log file stopped, once the file's own report is over.
inline constexpr UINT WM_LOG_FILE_TROUBLE = WM_USER + 40;

class CMainDlg : public CDialog {
public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    ~CMainDlg() override;

    CListenSocket* m_pListener;
    CClientSocket* m_pClient;
    CString m_strInterface; // seeds the IP box at set-up
    BOOL m_bServerMode;
    CComboBox m_cbPeers;
    CBannerLink m_banner;
    CTextLink m_link;
    CComboBox m_cbInterface;
    UINT m_nPort;
    CString m_strIP;
    CString m_strReceive;
    CString m_strSend;
    // The receive box's font: the system's fixed-pitch font at the dialog
    // font's size, so that the columns of every dump line line up.
    CFont m_fontReceive;
    // What the command line asks for once the window is open; set before
    // DoModal.
    CStartCommand m_cmdInfo;
    // How Send makes bytes of the send box's text (see ui/SendBytes.h); the
    // command line's choices at set-up, then the user's.
    CSendChoices m_sendChoices;

    // Carries out a start command the way a person would: the mode, the
    // interface or address, the port typed into its box, then Listen/Connect.
    // A refused port shows the port box's message box, as when typed. A
    // listening address that is not in the interface list does nothing; a
    // failed connect is also reported on standard error.
    void RunStartCommand(const CStartCommand& cmdInfo);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The log's choices in effect (ui/MainDlgLog.cpp), from the start
    // command's at set-up.
    CLogChoices m_logChoices;
    // Whether the log has room in memory for nCount bytes about to be sent,
    // counted by the memory guard of reads as a read of as many bytes: TRUE
    // when Log Sent Data is off or they fit (they are then counted), FALSE
    // when they do not, and the caller is not to send them yet.
    BOOL AdmitSentData(std::size_t nCount);
    // What every send calls with the bytes the system took, once they were
    // handed over: the nCount bytes at nAt of block (which nobody writes
    // again; it is shared, not copied) went to the peer named strPeer. With
    // Log Sent Data on, they go in front of the log under their header,
    // stamped now, kept as their bytes and shown as their dump, as a read
    // is; off, or with no bytes, nothing happens.
    void LogSentData(const CString& strPeer, const CByteBuffer& block, std::size_t nAt,
                     std::size_t nCount);

    // While a Send waits, the commands that end its connection end the wait:
    // Shutdown, the radio button of the other mode, Close Connection (in
    // server mode with the peer being sent to selected), the close box and
    // Cancel (Escape). The rest of the text is not sent, and nothing is
    // logged for it; the command then runs as it would have after the send.
    BOOL CommandEndsWait(UINT message, WPARAM wParam) const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Message map: the window's messages, then the buttons' clicks.
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnListen();
    void OnShutdown();
    void OnDownload();
    void OnClient();
    void OnServer();
    void OnSendText();
    LRESULT OnServerEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnClientEvent(WPARAM wParam, LPARAM lParam);
    void OnCloseConnection();
    // The menus of the send box, the receive box, the peer list and Close
    // Connection, shown as they apply now; the log choices' commands (TRUE
    // when nID is one of them).
    void OnInitControlMenu(int nIDC, CMenu* pMenu) override;
    BOOL OnLogCommand(UINT nID);
    // The peer list's and Close Connection's menu: Half-Close and Reset
    // (ui/MainDlgClosing.cpp); TRUE when nID is one of them.
    BOOL OnClosingCommand(UINT nID);

    HICON m_hIcon;

private:
    // The text of the selected item of the peer list; empty when none is.
    CString GetSelectedPeer() const;
    // Shows the log's new text in the receive box after the log took
    // received data.
    void ShowReceived();
    // Close and free the endpoint of a mode and forget it.
    void DestroyListener();
    void DestroyClient();

    // The peer name that the Connect command made for the open client
    // connection (address as typed, port): the name its log lines carry.
    CString m_strClientPeer;

    // Set while the Send command hands its text over, with the name of the
    // peer it goes to (the selected one): what CommandEndsWait asks about.
    BOOL m_bSending = FALSE;
    CString m_strSendingTo;

    // The send box's choices (ui/MainDlgSend.cpp): its context menu, and the
    // Send group's caption, which follows the choices and the box's text.
    void InitSendBox();
    // Greys and checks the send box's menu items as they apply now.
    void ShowSendBoxMenu();
    BOOL OnSendBoxCommand(WPARAM wParam);
    void ShowSendChoices();
    CSendBoxMenu m_sendMenu;

    // The file send (ui/MainDlgFileSend.cpp): at most one at a time, to the
    // peer m_strFileTo (empty when none runs).
    void OnSendFile();
    void OnFileSendEvent(const COutgoingReport& report);
    // Ends the file send to strPeer (any peer when empty), if one runs: the
    // connection is about to go. The log says it was cancelled, or, with
    // pszPeerClosed, that it failed for that reason.
    void StopFileSend(const CString& strPeer, const char* pszPeerClosed = nullptr);
    // Forgets the file send, puts strLine at the top of the log and the
    // caption back.
    void EndFileSend(const CString& strLine);
    // What a connection sends on its own reports (ui/MainDlgOutgoing.cpp):
    // the bytes it may log and those it logs, the file's progress and end,
    // the end of what it had to send, its failure.
    LRESULT OnOutgoingEvent(const COutgoingReport& report);
    // Whether the log has room for nCount bytes about to go to strPeer;
    // when not, the connection waits and is resumed by a timer.
    BOOL AdmitOutgoing(const CString& strPeer, std::size_t nCount);
    void ResumeOutgoing();
    std::vector<CString> m_admitWaiting;
    void OnTimer(UINT nIDEvent);

    // The repeated send (ui/MainDlgRepeat.cpp): at most one at a time.
    void OnRepeatSend();
    void OnRepeatTick();
    // Hands the connection the next copy; the timer stops with the last.
    void QueueRepeatCopy(COutgoing& outgoing);
    // Reports of the repeat's connection: bytes of copies taken, and
    // everything queued gone.
    void OnRepeatTaken(const CString& strPeer, std::size_t nCount);
    void OnRepeatDrained(const CString& strPeer);
    // Ends the repeat to strPeer (any peer when empty), if one runs: what
    // of it waits is dropped. The log says it was stopped, or, with
    // pszReason, that it failed for that reason.
    void StopRepeat(const CString& strPeer, const char* pszReason = nullptr);
    // Forgets the repeat, puts strLine at the top of the log and the
    // caption back.
    void EndRepeat(const CString& strLine);
    COutgoing* RepeatOutgoing() const;
    CRepeatSend m_repeat;
    // The Repeat Send dialog's last answers, offered the next time.
    UINT m_nRepeatCount = 10;
    UINT m_nRepeatInterval = 1000;

    // When the connection to strPeer (the selected one; in client mode the
    // connection) is half-closed: tells the user that nothing can be sent
    // on it and returns TRUE.
    BOOL RefusedAsHalfClosed(const CString& strPeer);

    // What the connection to strPeer (in client mode: the connection) sends
    // on its own; null when there is no such connection.
    COutgoing* OutgoingTo(const CString& strPeer) const;
    // What the connection the file goes to sends on its own; null when it
    // is gone.
    COutgoing* FileOutgoing() const;
    // The peer that Send and Send File go to: the selected one, or in
    // client mode the connection's.
    CString SendTarget() const;
    CString m_strFileTo;
    BOOL m_bFileServerMode = TRUE;
    CString m_strFileName;
    // The Send group's caption while the file's progress shows.
    CString m_strFileCaption;
    std::chrono::steady_clock::time_point m_fileStart;

    // Puts the log's choices into effect: the time stamps, the menu's checks
    // and the Receive group's caption.
    void ApplyLogChoices();
    // Puts text (whole lines) in front of the log, and into the log file.
    void LogLine(const CString& strText);
    // The log file's copy of what a data event put in front of the log,
    // under header (empty on the server side, whose header comes as an
    // event of its own after the read: the read waits for it, so that the
    // file has them in the order the box shows them).
    void FileData(std::string_view header, LPARAM lParam);
    // Log to File: asks for a file; starting and stopping; the file's
    // trouble, told once.
    void OnLogToFile();
    void StartLogFile(const CString& strPath);
    void StopLogFile();
    void OnLogFileTrouble();
    CLogFile m_logFile;
    std::optional<CRecord> m_fileRead;
    CLogFile::Trouble m_logTrouble;
    // LogSentData for the first nCount bytes of strText, copied.
    void LogSentText(const CString& strPeer, const CString& strText, std::size_t nCount);
    CReceiveLogMenu m_receiveMenu;
    CString m_strReceiveCaption; // the Receive group's caption as built

    // The connection Close Connection would close: the selected peer's in
    // server mode, the client connection in client mode; null when none.
    CAsyncSocket* GetSelectedConnection();
    // Greys the connection menu's items that have no use now.
    void ShowConnectionMenu();
    CConnectionMenu m_connectionMenu;

    // The mode steps shared by set-up and the mode buttons: flag, radio
    // buttons, the Listen/Connect caption, the IP box, then Shutdown and a
    // refresh of the boxes.
    void EnterMode(BOOL bServerMode);
};
