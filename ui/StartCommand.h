#pragma once
// CStartCommand: what the command line asks the main window to do once it is
// open (the application reads it from the options: app/CommandLineOptions.h).
// The values are kept as given: the window reads them with its own rules, as
// if they had been typed.

#include "platform/text/CString.h"
#include "ui/LogChoices.h"
#include "ui/SendChoices.h"

class CStartCommand {
public:
    enum Command {
        Nothing, // open the window as it always opens
        Listen,  // server mode: pick the interface, type the port, press Listen
        Connect, // client mode: type the address and the port, press Connect
    };

    Command m_nStartCommand = Nothing;
    // Listen: the interface's address, empty for the window's default one.
    // Connect: the address or host name to connect to.
    CString m_strAddress;
    // The port as given; the window's port box decides whether it is one.
    CString m_strPort;
    // The option and its value as given ("--listen 127.0.0.1:80"), for
    // messages about it.
    CString m_strOption;
    // How Send makes bytes of the send box's text from the start; the user
    // changes it in the box's context menu.
    CSendChoices m_sendChoices;
    // The log's choices the window opens with, whatever the command.
    CLogChoices m_log;
};
