// The command line's start commands in the real window: the window fills its
// boxes and runs Listen/Connect as a person would, with the same message box
// for a refused port.

#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The port is passed as text, so a caller can hand over one that is not a number, as the
// refused-port test does with "abc".
CStartCommand StartCommand(CStartCommand::Command nCommand, const char* pszAddress,
                           const QString& strPort) {
    CStartCommand info;
    info.m_nStartCommand = nCommand;
    info.m_strAddress = pszAddress;
    info.m_strPort = strPort.toLatin1().constData();
    info.m_strOption = "--test";
    return info;
}

TEST(StartCommand, ConnectSwitchesToClientModeFillsTheBoxesAndConnectsOnceOpen) {
    // The far end must be listening before the window opens, because the window connects by itself
    // as part of opening.
    CLoopbackListener listener;
    CMainDlg dlg;
    dlg.m_cmdInfo =
        StartCommand(CStartCommand::Connect, "127.0.0.1", QString::number(listener.Port()));
    CLoopbackPeer accepted;
    RunModal(dlg, [&] {
        // The body may run before the start command has taken effect, so it waits for the client
        // socket. A failed ASSERT leaves only this lambda: EndDialog is then skipped and
        // RunModal's watchdog ends the dialog.
        ASSERT_TRUE(PumpUntil([&] { return dlg.m_pClient != nullptr; }));
        accepted = listener.Accept();
        EXPECT_EQ(CMainWindowDriver(dlg).Peers(),
                  QStringList{QString::fromStdString(LoopbackName(listener.Port()))});
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(accepted.IsOpen());
    EXPECT_FALSE(dlg.m_bServerMode);
    EXPECT_EQ(std::string(dlg.m_strIP), "127.0.0.1");
    EXPECT_EQ(dlg.m_nPort, listener.Port());
}

TEST(StartCommand, ListenPicksTheInterfaceAndListensOnThePort) {
    unsigned port = 0;
    {
        // The inner scope destroys the CUnusedPort object before the window is asked to listen on
        // the number it supplied.
        const CUnusedPort unused;
        port = unused.Port();
    }
    CMainDlg dlg;
    dlg.m_cmdInfo = StartCommand(CStartCommand::Listen, "127.0.0.1", QString::number(port));
    RunModal(dlg, [&] {
        ASSERT_TRUE(PumpUntil([&] { return dlg.m_pListener != nullptr; }));
        // Join connects a real peer and expects the peer list to grow, which proves more than a
        // listener pointer that is not null.
        CMainWindowDriver(dlg).Join(port);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(dlg.m_bServerMode);
    EXPECT_EQ(dlg.m_nPort, port);
}

TEST(StartCommand, ARefusedPortShowsThePortBoxMessageAndGoesOnWithThePreviousPort) {
    CMainDlg dlg;
    std::vector<SeenWindow> seen;
    RunModal(dlg, [&] {
        // The port as last read, like the 48569 of a fresh window, but one
        // the system chose.
        CMainWindowDriver driver(dlg);
        unsigned previousPort = 0;
        {
            const CUnusedPort unused;
            previousPort = unused.Port();
        }
        driver.TypePort(previousPort);
        // Reads the typed number into m_nPort, making it the value that the refused text has to
        // leave alone.
        dlg.UpdateData(TRUE);
        {
            // The watcher has to exist before the command runs: the message box holds up
            // RunStartCommand until the watcher's timer closes it.
            CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
            dlg.RunStartCommand(
                StartCommand(CStartCommand::Listen, "127.0.0.1", QStringLiteral("abc")));
        }
        // The box and the variable differ on purpose here: the box still shows the refused "abc",
        // while the listener uses the number in m_nPort.
        EXPECT_EQ(dlg.m_nPort, previousPort);
        EXPECT_EQ(ControlOf<QLineEdit>(dlg, IDC_PORT)->text(), QStringLiteral("abc"));
        ASSERT_NE(dlg.m_pListener, nullptr);
        driver.Join(previousPort);
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("Please enter a positive integer."));
    EXPECT_TRUE(seen[0].bWarning);
}

TEST(StartCommand, AListeningAddressOutsideTheInterfaceListLeavesTheWindowAsItOpens) {
    CMainDlg dlg;
    RunModal(dlg, [&] {
        // The port "1" differs from the 48569 of a fresh window, so the check on the port box
        // would notice if the command had filled in the port before giving up on the address.
        dlg.RunStartCommand(StartCommand(CStartCommand::Listen, "127.0.0.2", QStringLiteral("1")));
        EXPECT_EQ(dlg.m_pListener, nullptr);
        EXPECT_EQ(ControlOf<QLineEdit>(dlg, IDC_PORT)->text(), QStringLiteral("48569"));
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace
