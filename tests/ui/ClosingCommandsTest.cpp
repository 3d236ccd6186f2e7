// Half-Close (Send FIN) and Reset (Send RST), in server and client mode, from
// the peer list's keys and from the Close Connection button's menu opened
// from the keyboard: what the peer sees, that a half-closed connection still
// brings the peer's answer into the log and refuses Send, and that neither
// writes a line of its own.

#include "format/HexDump.h"
#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/ConnectedPeer.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// How a person gives the command whose item's letter and key are cKey.
struct Route {
    const char* pszName;
    std::function<void(CMainDlg&, Qt::Key)> give;
};

// Opens the menu of the Close Connection button with Shift+F10 and picks the
// item by its underlined letter.
void FromButtonMenu(CMainDlg& dlg, Qt::Key key) {
    QWidget* pButton = dlg.GetDlgItem(IDC_CLOSE_CONNECTION)->GetWidget();
    pButton->setFocus();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            QTest::keyClick(pMenu, key);
        }
    });
    poll.start(10);
    QTest::keyClick(pButton, Qt::Key_F10, Qt::ShiftModifier);
}

void FromPeerListKey(CMainDlg& dlg, Qt::Key key) {
    QWidget* pList = dlg.GetDlgItem(IDC_PEERS)->GetWidget();
    pList->setFocus();
    QTest::keyClick(pList, key, Qt::ControlModifier | Qt::ShiftModifier);
}

const Route kRoutes[] = {
    {"peer list's key", FromPeerListKey},
    {"Close Connection's menu", FromButtonMenu},
};

// Whether the window still has the connection to name open.
bool HasConnection(CMainDlg& dlg, const std::string& name) {
    if (dlg.m_bServerMode)
        return dlg.m_pListener && dlg.m_pListener->FindByName(name.c_str());
    return dlg.m_pClient != nullptr;
}

std::string Dump(const std::string& bytes) {
    return HexDump(reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<UINT>(bytes.size()))
        .GetString();
}

} // namespace

TEST(HalfClose, ThePeerSeesTheEndItsAnswerIsLoggedAndSendIsRefused) {
    for (const bool bServerMode : {true, false}) {
        for (const Route& route : kRoutes) {
            SCOPED_TRACE(std::string(bServerMode ? "server, " : "client, ") + route.pszName);
            CMainDlg dlg;
            std::vector<SeenWindow> seen;
            // Message boxes only: the menu is the route's to work.
            CWindowWatcher watcher(dlg, [record = CloseAndRecord(&seen)](QWidget* pWindow) {
                if (!qobject_cast<QMenu*>(pWindow))
                    record(pWindow);
            });
            RunModal(dlg, [&] {
                CMainWindowDriver window(dlg);
                ConnectedPeer far = ConnectPeer(dlg, window, bServerMode);
                const std::string logBefore = window.Log();
                route.give(dlg, Qt::Key_H);
                EXPECT_EQ(far.peer.WaitForEnd(), 0);
                EXPECT_TRUE(HasConnection(dlg, far.name));
                EXPECT_EQ(window.Log(), logBefore);

                ASSERT_TRUE(far.peer.Send("answer"));
                EXPECT_TRUE(PumpUntil(
                    [&] { return window.Log().find(Dump("answer")) != std::string::npos; }));
                const std::string logAnswered = window.Log();
                window.TypeSend(QStringLiteral("more"));
                window.Click(IDC_SEND);
                EXPECT_TRUE(PumpUntil([&] { return !seen.empty(); }));
                EXPECT_EQ(window.Log(), logAnswered);
                dlg.EndDialog(IDCANCEL);
            });
            delete dlg.m_pListener;
            delete dlg.m_pClient;
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].text.contains(QString::fromStdString("is half-closed")))
                << seen[0].text.toStdString();
        }
    }
}

TEST(Reset, ThePeerSeesAResetAndNoLineIsWritten) {
    for (const bool bServerMode : {true, false}) {
        for (const Route& route : kRoutes) {
            SCOPED_TRACE(std::string(bServerMode ? "server, " : "client, ") + route.pszName);
            WithMainWindow([&](CMainDlg& dlg) {
                CMainWindowDriver window(dlg);
                ConnectedPeer far = ConnectPeer(dlg, window, bServerMode);
                const std::string logBefore = window.Log();
                route.give(dlg, Qt::Key_R);
                EXPECT_EQ(far.peer.WaitForEnd(), ECONNRESET);
                EXPECT_TRUE(PumpUntil([&] { return !HasConnection(dlg, far.name); }));
                EXPECT_EQ(window.Log(), logBefore);
            });
        }
    }
}
