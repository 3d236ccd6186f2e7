#pragma once
// Resource numbers of the program: dialogs, strings, pictures, controls, the
// commands of the send box's menu and the About command of the system menu.

// Dialogs.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_MAIN = 102;
inline constexpr unsigned IDD_REPEAT = 104;

// Strings.
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDP_SOCKETS_INIT_FAILED = 103;

// Pictures.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDC_LINK_CURSOR = 131;
inline constexpr unsigned IDB_BANNER = 133;

// Controls of the main window.
inline constexpr int IDC_PORT = 1001;
inline constexpr int IDC_IP = 1002;
inline constexpr int IDC_INTERFACE = 1003;
inline constexpr int IDC_LISTEN = 1004;
inline constexpr int IDC_SHUTDOWN = 1005;
inline constexpr int IDC_SEND = 1006;
inline constexpr int IDC_PROMO_TEXT = 1007;
inline constexpr int IDC_BANNER = 1008;
inline constexpr int IDC_DOWNLOAD = 1009;
inline constexpr int IDC_SERVER = 1010;
inline constexpr int IDC_CLIENT = 1011;
inline constexpr int IDC_RECEIVE = 1012;
inline constexpr int IDC_SEND_TEXT = 1013;
inline constexpr int IDC_PEERS = 1014;
inline constexpr int IDC_CLOSE_CONNECTION = 1015;
// The Receive group box, whose caption shows the log's choices while on.
inline constexpr int IDC_RECEIVE_GROUP = 1030;

// The Send group box, whose caption shows the send choices.
inline constexpr int IDC_SEND_GROUP = 1020;

// Controls of the Repeat Send dialog.
inline constexpr int IDC_REPEAT_COUNT = 1040;
inline constexpr int IDC_REPEAT_INTERVAL = 1041;

// Commands of the send box's context menu.
inline constexpr unsigned IDM_SEND_AS_TEXT = 40001;
inline constexpr unsigned IDM_SEND_AS_ESCAPES = 40002;
inline constexpr unsigned IDM_SEND_AS_HEX = 40003;
inline constexpr unsigned IDM_LINE_BREAK_CRLF = 40011;
inline constexpr unsigned IDM_LINE_BREAK_LF = 40012;
inline constexpr unsigned IDM_LINE_BREAK_CR = 40013;
inline constexpr unsigned IDM_LINE_BREAK_NONE = 40014;
inline constexpr unsigned IDM_SEND_FILE = 40021;
inline constexpr unsigned IDM_STOP_SENDING = 40022;
inline constexpr unsigned IDM_REPEAT_SEND = 40031;
inline constexpr unsigned IDM_STOP_REPEAT = 40032;

// System menu command that opens the About box (the low four bits are free).
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Commands of the receive box's context menu: the log's choices.
inline constexpr unsigned IDM_LOG_SENT_DATA = 32801;
inline constexpr unsigned IDM_LOG_MILLISECONDS = 32802;
inline constexpr unsigned IDM_LOG_TO_FILE = 32803;
inline constexpr unsigned IDM_STOP_LOG_FILE = 32804;

// Commands of the peer list's and the Close Connection button's context menu.
inline constexpr unsigned IDM_HALF_CLOSE = 32811;
inline constexpr unsigned IDM_RESET_CONNECTION = 32812;
