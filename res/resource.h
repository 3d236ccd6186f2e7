#pragma once
// Resource numbers of the program: dialogs, strings, pictures, controls and
// the About command of the system menu.

// Dialogs.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_MAIN = 102;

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

// System menu command that opens the About box (the low four bits are free).
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
