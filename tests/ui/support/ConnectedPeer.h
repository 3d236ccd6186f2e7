#pragma once
// A peer of the window in the mode a test asks for: in server mode a peer
// that joins the window's listener, in client mode the far end the window
// connects to; with the name the window's log gives the connection.

#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"

#include <gtest/gtest.h>
#include <string>

struct ConnectedPeer {
    std::string name;
    CLoopbackPeer peer;
};

// nReceiveBuffer: the far end's receive buffer size (0: the system's).
inline ConnectedPeer ConnectPeer(CMainDlg& dlg, CMainWindowDriver& window, bool bServerMode,
                                 int nReceiveBuffer = 0) {
    if (bServerMode) {
        CLoopbackPeer peer;
        EXPECT_TRUE(peer.Connect(window.Listen(), nReceiveBuffer));
        EXPECT_TRUE(PumpUntil([&] { return window.Peers().size() == 1; }));
        return {LoopbackName(peer.LocalPort()), std::move(peer)};
    }
    CLoopbackListener far;
    window.Connect(far.Port());
    EXPECT_NE(dlg.m_pClient, nullptr);
    return {LoopbackName(far.Port()), far.Accept()};
}
