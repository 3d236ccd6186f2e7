// Sending a file from the real window to a peer on 127.0.0.1: the file
// chosen in the desktop's file dialog arrives byte-exact however large, a
// Send pressed meanwhile goes after it while other peers' data is logged, and a send ended half way
// (Stop Sending, Close Connection, the peer's reset) is logged with what went out, which is exactly
// what the peer gets.

#include "platform/socket/MemoryGuard.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/ConnectedPeer.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/PeerReader.h"
#include "tests/ui/support/SentEntries.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

QString WriteFile(const QTemporaryDir& folder, const char* pszName, const std::string& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(pszName));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Bytes of every value in an order that repeats only every 256 KiB.
std::string Pattern(std::size_t nLength) {
    std::string bytes(nLength, '\0');
    for (std::size_t i = 0; i < nLength; ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13 ^ i >> 18);
    return bytes;
}

// Chooses path in the next file dialog that opens, as a person would.
void ChooseInNextFileDialog(const QString& path) {
    auto* pPoll = new QTimer;
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, path] {
        if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            pPoll->stop();
            pPoll->deleteLater();
            pDialog->selectFile(path);
            static_cast<QDialog*>(pDialog)->accept();
        }
    });
    pPoll->start(5);
}

void SendFile(CMainDlg& dlg, const QString& path) {
    ChooseInNextFileDialog(path);
    QTest::keyClick(BoxOf(dlg, IDC_SEND_TEXT), Qt::Key_O, kCtrlShift);
}

// Long enough for a hundred megabytes through the sanitizers.
constexpr std::chrono::milliseconds kDeadline = 120s;

// The log's newest line about a file, time stamps as T; empty when none.
std::string FileLine(const CMainWindowDriver& window) {
    return window.NewestLine("Time:T - File ");
}

bool FileLineHas(const CMainWindowDriver& window, const std::string& text) {
    return FileLine(window).find(text) != std::string::npos;
}

} // namespace

TEST(FileSend, FilesArriveByteExactAndTheLogSaysAllWent) {
    std::string every;
    for (int n = 0; n < 256; ++n)
        every += static_cast<char>(n);
    const struct {
        const char* pszName;
        std::string bytes;
    } kFiles[] = {
        {"every-byte.bin", every},
        {"large.bin", Pattern(100u << 20)},
        {"empty.bin", ""},
    };
    QTemporaryDir folder;
    WithMainWindow(
        [&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer peer = window.Join(port);
            for (const auto& file : kFiles) {
                SCOPED_TRACE(file.pszName);
                CPeerReader reader(peer, file.bytes.size());
                SendFile(dlg, WriteFile(folder, file.pszName, file.bytes));
                EXPECT_TRUE(reader.Take() == file.bytes);
                EXPECT_TRUE(PumpUntil([&] { return FileLineHas(window, file.pszName); }));
                EXPECT_EQ(FileLine(window),
                          "Time:T - File Sent To Connection: " + LoopbackName(peer.LocalPort()) +
                              ": " + file.pszName + ", all " + std::to_string(file.bytes.size()) +
                              " bytes\r\n");
            }
        },
        kDeadline);
}

TEST(FileSend, ASendPressedDuringAFileSendGoesAfterIt) {
    // More than the socket buffers on both sides hold.
    const std::string bytes = Pattern(16u << 20);
    QTemporaryDir folder;
    WithMainWindow(
        [&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer peer = window.Join(port, 4096);
            // The peer reads nothing yet: the file can't all have gone when
            // Send is pressed.
            SendFile(dlg, WriteFile(folder, "frame.bin", bytes));
            window.TypeSend(QStringLiteral("after"));
            window.Click(IDC_SEND);
            EXPECT_EQ(FileLine(window), "");
            // Meanwhile the window goes on logging another peer's data.
            const CLoopbackPeer other = window.JoinAndSend(port, "meanwhile");
            CPeerReader reader(peer, bytes.size() + 5);
            EXPECT_TRUE(reader.Take() == bytes + "after");
        },
        kDeadline);
}

TEST(FileSend, LogSentDataReadsBackAsTheFileThenTheSendPressedDuringIt) {
    const std::string bytes = Pattern(16u << 20);
    QTemporaryDir folder;
    WithMainWindow(
        [&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer peer = window.Join(port, 4096);
            QTest::keyClick(BoxOf(dlg, IDC_RECEIVE), Qt::Key_D, kCtrlShift);
            ASSERT_TRUE(dlg.m_logChoices.m_bLogSent);
            SendFile(dlg, WriteFile(folder, "logged.bin", bytes));
            window.TypeSend(QStringLiteral("after"));
            window.Click(IDC_SEND);
            CPeerReader reader(peer, bytes.size() + 5);
            EXPECT_TRUE(reader.Take() == bytes + "after");
            ASSERT_TRUE(PumpUntil([&] {
                const std::vector<SentEntry> entries = SentEntries(dlg.m_strReceive.View());
                return !entries.empty() && entries.front().bytes == "after";
            }));
            // Newest first: the Send's entry, then the file's in the sizes
            // they went out in, which read back as the file.
            const std::vector<SentEntry> entries = SentEntries(dlg.m_strReceive.View());
            std::string file;
            for (auto it = entries.rbegin(); it + 1 != entries.rend(); ++it) {
                EXPECT_EQ(it->peer, LoopbackName(peer.LocalPort()));
                file += it->bytes;
            }
            EXPECT_GT(entries.size(), 2u);
            EXPECT_TRUE(file == bytes);
        },
        kDeadline);
}

TEST(FileSend, WithNoMemoryToLogItTheFileWaitsThenGoesOnWithEveryByteLogged) {
    const std::string bytes = Pattern(3u << 20);
    QTemporaryDir folder;
    WithMainWindow(
        [&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            ConnectedPeer far = ConnectPeer(dlg, window, true);
            QTest::keyClick(BoxOf(dlg, IDC_RECEIVE), Qt::Key_D, kCtrlShift);
            ASSERT_TRUE(dlg.m_logChoices.m_bLogSent);
            // Less than the reserve remains: the file asks, is refused, and
            // asks again later.
            int nAsked = 0;
            wirelet::SetMemoryProbe([&nAsked] {
                ++nAsked;
                return wirelet::MemoryRoom{64ull << 20, 8ull << 30};
            });
            SendFile(dlg, WriteFile(folder, "waits.bin", bytes));
            EXPECT_TRUE(PumpUntil([&] { return nAsked >= 3; }));
            EXPECT_TRUE(SentEntries(dlg.m_strReceive.View()).empty());
            EXPECT_EQ(far.peer.ReceiveExactly(1, 0ms), "");
            wirelet::SetMemoryProbe({});
            CPeerReader reader(far.peer, bytes.size());
            EXPECT_TRUE(reader.Take() == bytes);
            ASSERT_TRUE(PumpUntil([&] { return FileLineHas(window, "waits.bin"); }));
            std::string logged;
            const std::vector<SentEntry> entries = SentEntries(dlg.m_strReceive.View());
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                logged += it->bytes;
            EXPECT_TRUE(logged == bytes);
        },
        kDeadline);
}

// How a send ended half way, and what the peer gets of it.
struct HalfWay {
    const char* pszName;
    // Ends the send; the peer is given, which reads no more meanwhile.
    std::function<void(CMainDlg&, CMainWindowDriver&, CLoopbackPeer&)> end;
    // The newest log line, after the peer's name, time stamps as T.
    const char* pszLine;
    // Whether the peer can read what went out, and what follows.
    bool bPeerReadsOn;
};

void PrintTo(const HalfWay& row, std::ostream* os) {
    *os << row.pszName;
}

class FileSendEnded : public testing::TestWithParam<HalfWay> {};

TEST_P(FileSendEnded, HalfWayTheLogSaysHowManyBytesWentAndThePeerGotThose) {
    const HalfWay& row = GetParam();
    const std::string bytes = Pattern(32u << 20);
    const std::size_t nHalf = bytes.size() / 2;
    QTemporaryDir folder;
    WithMainWindow(
        [&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer peer = window.Join(port, 4096);
            SendFile(dlg, WriteFile(folder, "half.bin", bytes));
            std::string received;
            {
                CPeerReader reader(peer, nHalf);
                received = reader.Take();
            }
            ASSERT_EQ(received.size(), nHalf);
            row.end(dlg, window, peer);
            ASSERT_TRUE(PumpUntil([&] { return !FileLine(window).empty(); }));
            const std::regex line(std::string("Time:T - ") + row.pszLine);
            const std::string newest = FileLine(window);
            std::smatch match;
            ASSERT_TRUE(std::regex_match(newest, match, line)) << newest;
            const std::size_t nSent = std::stoull(match[1].str());
            EXPECT_GE(nSent, nHalf);
            EXPECT_LT(nSent, bytes.size());
            if (!row.bPeerReadsOn)
                return;
            // The rest of what went out, then (the connection open) a text sent
            // now, or (closed) the end of the stream.
            const bool bOpen = window.Peers().size() == 1;
            if (bOpen) {
                window.TypeSend(QStringLiteral("after"));
                window.Click(IDC_SEND);
            }
            CPeerReader reader(peer, nSent - nHalf + (bOpen ? 5 : 1));
            EXPECT_TRUE(received + reader.Take() ==
                        bytes.substr(0, nSent) + (bOpen ? "after" : ""));
        },
        kDeadline);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileSendEnded,
    testing::Values(
        HalfWay{
            "StopSending",
            [](CMainDlg& dlg, CMainWindowDriver&, CLoopbackPeer&) {
                QTest::keyClick(BoxOf(dlg, IDC_SEND_TEXT), Qt::Key_X, kCtrlShift);
            },
            "File Send Cancelled(?:: 127\\.0\\.0\\.1-\\d+: half\\.bin, (\\d+) of 33554432 bytes "
            "sent)\r\n",
            true},
        HalfWay{
            "CloseConnection",
            [](CMainDlg&, CMainWindowDriver& window, CLoopbackPeer&) {
                window.Click(IDC_CLOSE_CONNECTION);
            },
            "File Send Cancelled(?:: 127\\.0\\.0\\.1-\\d+: half\\.bin, (\\d+) of 33554432 bytes "
            "sent)\r\n",
            true},
        HalfWay{"PeerResets",
                [](CMainDlg&, CMainWindowDriver&, CLoopbackPeer& peer) { peer.Reset(); },
                "File Send Failed(?:: 127\\.0\\.0\\.1-\\d+: half\\.bin, (\\d+) of 33554432 bytes "
                "sent): .+\r\n",
                false}),
    [](const testing::TestParamInfo<HalfWay>& info) { return std::string(info.param.pszName); });
