// Log to File in the real window: after a peer's data, sends and a close, the
// file holds the box's entries oldest first, byte for byte; the menu's items
// and the Receive group's caption follow the file; and a file-size limit
// reached in a child process stops the file after its last whole entry, says
// so once with the system's text, and leaves the window's log whole.

#include "format/DumpLine.h"
#include "net/ListenSocket.h"
#include "platform/text/SystemMessage.h"
#include "platform/window/Menu.h"
#include "res/resource.h"
#include "tests/support/LimitedChild.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Set in the child process that the limit test starts: the file-size limit.
constexpr char kLimitVariable[] = "WIRELET_WINDOW_LOG_FILE_LIMIT";

// The log's entries oldest first: each begins with a line that begins with
// "Time:", and the log has the newest first.
std::string OldestFirst(std::string_view log) {
    std::vector<std::string_view> entries;
    std::size_t nStart = 0;
    for (std::size_t nAt = log.find("\r\nTime:"); nAt != std::string_view::npos;
         nAt = log.find("\r\nTime:", nAt + 2)) {
        entries.push_back(log.substr(nStart, nAt + 2 - nStart));
        nStart = nAt + 2;
    }
    entries.push_back(log.substr(nStart));
    std::string text;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        text += *it;
    return text;
}

std::string Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return file.readAll().toStdString();
}

// Every byte the dumps of text show, in the order of the text.
std::string DumpedBytes(std::string_view text) {
    std::string bytes;
    for (std::size_t nStart = 0; nStart < text.size();) {
        const std::size_t nEnd = std::min(text.find("\r\n", nStart), text.size());
        if (const std::optional<DumpLine> line = ReadDumpLine(text.substr(nStart, nEnd - nStart)))
            bytes.append(reinterpret_cast<const char*>(line->bytes.data()), line->nBytes);
        nStart = nEnd + 2;
    }
    return bytes;
}

// A peer's bytes in several parts, each sent once the window showed most of
// the one before (a part's dump is about six characters a byte), and then
// until the window showed all of them.
void SendInParts(CMainDlg& dlg, CLoopbackPeer& peer, int nParts, std::size_t nSize) {
    const std::size_t nShown = DumpedBytes(dlg.m_strReceive.View()).size();
    for (int i = 0; i < nParts; ++i) {
        const std::size_t nBefore = dlg.m_strReceive.GetLength();
        ASSERT_TRUE(peer.Send(std::string(nSize, static_cast<char>('a' + i % 26))));
        ASSERT_TRUE(PumpUntil([&] { return dlg.m_strReceive.GetLength() >= nBefore + 5 * nSize; }));
    }
    ASSERT_TRUE(PumpUntil(
        [&] { return DumpedBytes(dlg.m_strReceive.View()).size() == nShown + nParts * nSize; }));
}

} // namespace

TEST(LogToFile, TheFileHoldsTheBoxsEntriesOldestFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    CMainDlg dlg;
    dlg.m_cmdInfo.m_log.m_strFile = CString(path.toLocal8Bit().constData());
    dlg.m_cmdInfo.m_log.m_bLogSent = TRUE;
    RunModal(dlg, [&] {
        CMainWindowDriver window(dlg);
        CString caption;
        dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWindowText(caption);
        EXPECT_STREQ(caption.GetString(), "Receive \u2014 sent data, logging to traffic.log");
        CMenu* pMenu = dlg.PrepareControlMenu(IDC_RECEIVE);
        EXPECT_NE(pMenu->GetMenuState(IDM_LOG_TO_FILE) & MF_CHECKED, 0u);
        EXPECT_EQ(pMenu->GetMenuState(IDM_STOP_LOG_FILE) & MF_GRAYED, 0u);

        CLoopbackPeer peer = window.Join(window.Listen());
        SendInParts(dlg, peer, 5, 30000);
        window.TypeSend(QStringLiteral("reply"));
        window.Click(IDC_SEND);
        peer.Close();
        ASSERT_TRUE(PumpUntil([&] { return window.Peers().isEmpty(); }));

        const std::string expected = OldestFirst(dlg.m_strReceive.View());
        EXPECT_TRUE(PumpUntil([&] { return Contents(path).size() >= expected.size(); }));
        EXPECT_TRUE(Contents(path) == expected);

        // Stopped, the file takes nothing more.
        dlg.SendMessage(WM_COMMAND, IDM_STOP_LOG_FILE, 0);
        dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWindowText(caption);
        EXPECT_STREQ(caption.GetString(), "Receive \u2014 sent data");
        CLoopbackPeer late = window.Join(window.Listen());
        EXPECT_TRUE(Contents(path) == expected);
        dlg.EndDialog(IDCANCEL);
    });
    delete dlg.m_pListener;
}

TEST(LogToFile, StartsFromTheReceiveBoxsKeyWithTheFileChosenInTheDialog) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.log"));
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        QString title;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                poll.stop();
                title = pDialog->windowTitle();
                pDialog->selectFile(path);
                static_cast<QDialog*>(pDialog)->accept();
            }
        });
        poll.start(10);
        CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
        pBox->setFocus();
        QTest::keyClick(pBox, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(PumpUntil([&] { return !dlg.m_logChoices.m_strFile.IsEmpty(); }));
        EXPECT_EQ(title, QStringLiteral("Log to File"));
        CString caption;
        dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWindowText(caption);
        EXPECT_STREQ(caption.GetString(), "Receive \u2014 logging to chosen.log");

        CLoopbackPeer peer = window.Join(window.Listen());
        const std::string expected = OldestFirst(dlg.m_strReceive.View());
        EXPECT_TRUE(PumpUntil([&] { return Contents(path) == expected; }));
    });
}

// Runs in the child process only, under the file-size limit.
TEST(LogToFileLimitChild, StopsAfterTheLastWholeEntryTellsOnceAndKeepsTheLog) {
    const std::uint64_t nLimit = ApplyFileSizeLimitFrom(kLimitVariable);
    if (nLimit == 0)
        GTEST_SKIP() << "runs in the child process of the limit test";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    CMainDlg dlg;
    dlg.m_cmdInfo.m_log.m_strFile = CString(path.toLocal8Bit().constData());
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    RunModal(dlg, [&] {
        CMainWindowDriver window(dlg);
        CLoopbackPeer peer = window.Join(window.Listen());
        const int nParts = 12;
        const std::size_t nSize = 20000;
        SendInParts(dlg, peer, nParts, nSize);
        ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));

        // The window's log has every byte; the file a whole prefix of it.
        const std::string log(dlg.m_strReceive.View());
        EXPECT_EQ(DumpedBytes(log).size(), nParts * nSize);
        const std::string file = Contents(path);
        const std::string all = OldestFirst(log);
        EXPECT_GT(file.size(), 0u);
        EXPECT_LT(file.size(), all.size());
        EXPECT_TRUE(all.compare(0, file.size(), file) == 0);
        EXPECT_EQ(all.compare(file.size(), 5, "Time:"), 0);
        CString caption;
        dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWindowText(caption);
        EXPECT_STREQ(caption.GetString(), "Receive");

        // Told once: more data goes to the window alone.
        SendInParts(dlg, peer, 2, nSize);
        EXPECT_EQ(seen.size(), 1u);
        dlg.EndDialog(IDCANCEL);
    });
    delete dlg.m_pListener;
    ASSERT_EQ(seen.size(), 1u);
    const QString reason = QString::fromLocal8Bit(FormatSystemMessage(EFBIG).GetString());
    EXPECT_TRUE(seen[0].text.contains(reason)) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("The file holds the log up to the entry")));
}

TEST(LogToFileLimit, AFileSizeLimitReachedStopsTheFileAndKeepsTheWindowsLog) {
    const ChildOutcome child =
        RunUnderFileSizeLimit("LogToFileLimitChild.*", kLimitVariable, 300000, 120s);
    EXPECT_TRUE(child.bPassedOne) << child.output;
}
