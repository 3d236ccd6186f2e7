#pragma once
// CCommandLineInfo: what the command line asks the program to do once its
// window is open. The platform's main reads the options into one of these
// before the program starts; CWinApp::ParseCommandLine hands it to the
// program. The values are kept as given: the window reads them with its own
// rules, as if they had been typed.

#include "platform/text/CString.h"

class CCommandLineInfo {
public:
    enum StartCommand {
        Nothing, // open the window as it always opens
        Listen,  // server mode: pick the interface, type the port, press Listen
        Connect, // client mode: type the address and the port, press Connect
    };

    StartCommand m_nStartCommand = Nothing;
    // Listen: the interface's address, empty for the window's default one.
    // Connect: the address or host name to connect to.
    CString m_strAddress;
    // The port as given; the window's port box decides whether it is one.
    CString m_strPort;
    // The option and its value as given ("--listen 127.0.0.1:80"), for
    // messages about it.
    CString m_strOption;
};

namespace wirelet {

// Writes one line "<program>: <text>" to standard error: what the program
// says about a value of its command line that it could not carry out.
void WriteErrorLine(const char* pszText);

} // namespace wirelet
