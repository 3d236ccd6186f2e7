// Commands that arrive while a Send waits for room: pressed through the
// accessibility interface, their click comes from a timer, which the wait
// does not hold back the way it holds pointer and key input.

#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/MainWindowDriver.h"
#include "tests/ui/ModalDriver.h"

#include <QAbstractButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// More than a peer that never reads takes in: the send waits for room.
QString LongText(char cFill) {
    const QString line = QString(127, QLatin1Char(cFill)) + QLatin1Char('\n');
    return line.repeated(65536);
}

// The bytes that Send hands over for a text of the send box.
std::string SentBytes(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crlf.toStdString();
}

QAbstractButton* Button(CMainDlg& dlg, int nID) {
    return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nID)->GetWidget());
}

// Reads n bytes on a thread of its own, so that the window's wait can end.
class CBackgroundReader {
public:
    void Start(CLoopbackPeer& peer, std::size_t n) {
        m_thread = std::thread([this, &peer, n] {
            m_received = peer.ReceiveExactly(n, std::chrono::seconds(30));
            m_bDone = true;
        });
    }
    bool Done() const { return m_bDone; }
    // What was read; waits for the thread.
    std::string Received() {
        if (m_thread.joinable())
            m_thread.join();
        return m_received;
    }
    ~CBackgroundReader() { Received(); }

private:
    std::thread m_thread;
    std::string m_received;
    std::atomic<bool> m_bDone = false;
};

} // namespace

// Fault: Shutdown or Close Connection pressed through the accessibility
// interface while a Send waited destroyed the connection the wait was using.
TEST(CommandsDuringWait, ShutdownAndCloseConnectionWaitUntilTheSendHasEnded) {
    for (const int nButton : {IDC_SHUTDOWN, IDC_CLOSE_CONNECTION}) {
        SCOPED_TRACE(nButton);
        WithMainWindow([nButton](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer peer;
            ASSERT_TRUE(peer.Connect(port, 4096));
            ASSERT_TRUE(PumpUntil([&] { return window.Peers().size() == 1; }));
            const QString text = LongText('a');
            const std::string expected = SentBytes(text);
            ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), expected);

            bool bClicked = false;
            QObject::connect(Button(dlg, nButton), &QAbstractButton::clicked,
                             [&bClicked] { bClicked = true; });
            QTimer::singleShot(500, Button(dlg, nButton),
                               [&dlg, nButton] { Button(dlg, nButton)->animateClick(); });
            bool bHeldDuringWait = false;
            CBackgroundReader reader;
            QTimer::singleShot(1500, Button(dlg, nButton), [&] {
                bHeldDuringWait = bClicked && dlg.m_pListener && window.Peers().size() == 1;
                reader.Start(peer, expected.size());
            });
            window.Click(IDC_SEND);

            EXPECT_TRUE(bHeldDuringWait);
            ASSERT_TRUE(PumpUntil([&] { return reader.Done(); }));
            EXPECT_TRUE(reader.Received() == expected);
            // The held command runs once the wait is over.
            if (nButton == IDC_SHUTDOWN) {
                EXPECT_TRUE(PumpUntil([&] { return dlg.m_pListener == nullptr; }));
            }
            EXPECT_TRUE(PumpUntil([&] { return window.Peers().isEmpty(); }));
            EXPECT_TRUE(peer.WaitForClose());
        });
    }
}

// Fault: Send pressed again while a Send waited sent the first text only in
// part, then the second, and left the window without input for good.
TEST(CommandsDuringWait, ASecondSendFollowsTheWholeFirstText) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        ASSERT_TRUE(peer.IsOpen());
        const QString first = LongText('1');
        const QString second = LongText('2');
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), SentBytes(first));

        QTimer::singleShot(500, Button(dlg, IDC_SEND), [&dlg, &second] {
            ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), SentBytes(second));
            Button(dlg, IDC_SEND)->animateClick();
        });
        const std::string expected = SentBytes(first) + SentBytes(second);
        CBackgroundReader reader;
        QTimer::singleShot(1500, Button(dlg, IDC_SEND),
                           [&] { reader.Start(peer, expected.size()); });
        window.Click(IDC_SEND);
        ASSERT_TRUE(PumpUntil([&] { return reader.Done(); }));
        EXPECT_TRUE(reader.Received() == expected);

        // Input works afterwards: typed text is sent on the next click.
        window.TypeSend(QStringLiteral("after"));
        window.Click(IDC_SEND);
        EXPECT_EQ(peer.ReceiveExactly(5), "after");
    });
}
