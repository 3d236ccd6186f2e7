#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// CHeldCommands: the way in for a dialog's commands (button clicks, whatever
// route they took: pointer, key, accessibility action, timer), its system
// menu items and its close box. A command runs at once, unless a wait holds
// commands or commands held earlier have not run yet: then it is kept, and
// the kept commands run in their order of arrival once the outermost hold has
// ended, one per pass of the event loop. A command that waits itself holds
// those after it again. So nothing a wait uses (the waiting socket, the text
// it sends) can be destroyed or replaced under it. A command that the dialog
// says ends what the wait is for (CDialog::CommandEndsWait) is kept all the
// same, but ends the waits in progress early and goes before the commands
// held so far, so that it runs at once after the wait instead of behind a
// wait that may never end (or behind a held Send that would start another).

#include "platform/text/WinTypes.h"

#include <cstddef>
#include <deque>

class CDialog;

class CHeldCommands {
public:
    static CHeldCommands& Instance();

    // Sends the message to the dialog now, or keeps it for later as above.
    // A dialog that is gone by then gets nothing.
    void Send(const CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Every nested wait holds commands from its start to its end (through
    // the socket component's wait hooks, which the framework's start sets:
    // platform/window/FrameworkStart.h).
    void Hold();
    void Release();

private:
    CHeldCommands() = default;

    struct Command {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    void Schedule();
    void RunOne();

    std::deque<Command> m_commands;
    // How many of the first commands are ones that ended a wait.
    std::size_t m_nEnding = 0;
    int m_nHolds = 0;
    bool m_bScheduled = false;
};
