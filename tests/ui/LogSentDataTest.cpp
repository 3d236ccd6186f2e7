// Log Sent Data and millisecond time stamps, in the real window against real
// loopback peers: what the peer got reads back from the dump under the sent
// header, a send cut short logs what went out, the choices toggle from the
// receive box's keys with their checks and the Receive group's caption, and
// the memory guard counts what is logged.

#include "format/DumpLine.h"
#include "format/TimeStamp.h"
#include "net/ListenSocket.h"
#include "platform/socket/MemoryGuard.h"
#include "platform/window/Menu.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/ConnectedPeer.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/WaitingSend.h"

#include <QTest>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The bytes of the dump that starts the text, read back line by line; the
// rest of the text after it (past the dump's closing CR LF) in *pRest.
std::string ReadDump(std::string_view text, std::string_view* pRest) {
    std::string bytes;
    for (;;) {
        const std::size_t nEnd = text.find("\r\n");
        if (nEnd == std::string_view::npos)
            break;
        const std::optional<DumpLine> line = ReadDumpLine(text.substr(0, nEnd));
        if (!line)
            break;
        bytes.append(reinterpret_cast<const char*>(line->bytes.data()), line->nBytes);
        text.remove_prefix(nEnd + 2);
    }
    if (pRest)
        *pRest = text;
    return bytes;
}

// The bytes of the newest entry of the log, which must be a sent entry to
// name (its stamp as the window wrote it).
std::string NewestSent(std::string_view log, const std::string& name) {
    static const std::regex header("Time:\\d{1,2}:\\d{1,2}:\\d{1,2}(\\.\\d{3})? - ");
    const std::size_t nEnd = log.find("\r\n");
    const std::string first(log.substr(0, nEnd));
    std::smatch stamp;
    EXPECT_TRUE(std::regex_search(first, stamp, header) && stamp.position(0) == 0) << first;
    EXPECT_EQ(first.substr(stamp.length(0)), "Sent Data To Connection: " + name);
    std::string_view rest;
    const std::string bytes = ReadDump(log.substr(nEnd + 2), &rest);
    EXPECT_EQ(rest.substr(0, 2), "\r\n");
    return bytes;
}

// Gives a choice's key in the receive box and waits until it took effect.
void ChooseFromReceiveBox(CMainDlg& dlg, Qt::Key key) {
    const CLogChoices before = dlg.m_logChoices;
    CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
    pBox->setFocus();
    QTest::keyClick(pBox, key, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(PumpUntil([&] {
        return dlg.m_logChoices.m_bLogSent != before.m_bLogSent ||
               dlg.m_logChoices.m_bMilliseconds != before.m_bMilliseconds;
    }));
}

struct ModeRow {
    const char* pszName;
    bool bServerMode;
};

void PrintTo(const ModeRow& row, std::ostream* os) {
    *os << row.pszName;
}

class LogSentData : public testing::TestWithParam<ModeRow> {};

TEST_P(LogSentData, PutsTheBytesThePeerGotUnderTheirHeaderNewestFirst) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        ConnectedPeer far = ConnectPeer(dlg, window, GetParam().bServerMode);
        ChooseFromReceiveBox(dlg, Qt::Key_D);
        ASSERT_TRUE(dlg.m_logChoices.m_bLogSent);

        // Typed lines, bytes beyond ASCII and control bytes, and three dump
        // lines' worth.
        const std::string texts[] = {"hello\r\nworld", "\xC3\xA9t\xC3\xA9 \x01\x7F",
                                     std::string(40, 'z')};
        for (const std::string& bytes : texts) {
            const std::string logBefore = window.Log();
            ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), bytes);
            window.Click(IDC_SEND);
            EXPECT_EQ(far.peer.ReceiveExactly(bytes.size()), bytes);
            EXPECT_EQ(NewestSent(dlg.m_strReceive.View(), far.name), bytes);
            // Only the entry went in front; the rest of the log is as it was.
            const std::string log = window.Log();
            EXPECT_EQ(log.substr(log.size() - logBefore.size()), logBefore);
        }
        EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, LogSentData,
                         testing::Values(ModeRow{"Server", true}, ModeRow{"Client", false}),
                         [](const testing::TestParamInfo<ModeRow>& info) {
                             return std::string(info.param.pszName);
                         });

TEST(LogSentDataCutShort, LogsWhatWentOutBeforeTheSendEnded) {
    CLoopbackPeer peer;
    const std::string text = SentBytes(LongText('s'));
    std::string logged;
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        ConnectedPeer far = ConnectPeer(dlg, window, true, 4096);
        peer = std::move(far.peer);
        ChooseFromReceiveBox(dlg, Qt::Key_D);
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), text);
        SendWithTicks(
            window,
            [&](int nTick) {
                if (nTick == 1)
                    PressButton(dlg, IDC_SHUTDOWN);
            },
            5s, [&] { peer.Reset(); });
        logged = NewestSent(dlg.m_strReceive.View(), far.name);
    });
    EXPECT_GT(logged.size(), 0u);
    EXPECT_LT(logged.size(), text.size());
    EXPECT_EQ(peer.ReceiveExactly(text.size()), logged);
}

TEST(LogChoices, ToggleFromTheReceiveBoxWithTheirChecksAndTheGroupsCaption) {
    const struct {
        const char* pszName;
        Qt::Key key;
        UINT nID;
        const char* pszCaption;
    } rows[] = {
        {"LogSentData", Qt::Key_D, IDM_LOG_SENT_DATA, "Receive \u2014 sent data"},
        {"Milliseconds", Qt::Key_M, IDM_LOG_MILLISECONDS, "Receive \u2014 milliseconds"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&row](CMainDlg& dlg) {
            QWidget* pGroup = dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWidget();
            CString caption;
            const auto shown = [&] {
                dlg.GetDlgItem(IDC_RECEIVE_GROUP)->GetWindowText(caption);
                const UINT nState = dlg.PrepareControlMenu(IDC_RECEIVE)->GetMenuState(row.nID);
                return std::make_pair(std::string(caption.GetString()), (nState & MF_CHECKED) != 0);
            };
            ASSERT_NE(pGroup, nullptr);
            EXPECT_EQ(shown(), std::make_pair(std::string("Receive"), false));
            ChooseFromReceiveBox(dlg, row.key);
            EXPECT_EQ(shown(), std::make_pair(std::string(row.pszCaption), true));
            ChooseFromReceiveBox(dlg, row.key);
            EXPECT_EQ(shown(), std::make_pair(std::string("Receive"), false));
        });
    }
    EXPECT_FALSE(TimeStampMilliseconds());
}

TEST(LogChoices, MillisecondStampsOnEveryEntryNeverGoBack) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        ChooseFromReceiveBox(dlg, Qt::Key_M);
        ChooseFromReceiveBox(dlg, Qt::Key_D);
        ConnectedPeer far = ConnectPeer(dlg, window, true);
        for (const char* pszBytes : {"a", "b"}) {
            ASSERT_TRUE(far.peer.Send(pszBytes));
            ASSERT_TRUE(PumpUntil([&] { return window.Log().rfind("Time:T - Received", 0) == 0; }));
            window.TypeSend(QString::fromLatin1(pszBytes));
            window.Click(IDC_SEND);
        }
        // Detected, then two reads and two sends: every line of the log that
        // begins with "Time:" carries its milliseconds, newest first.
        const std::string log(dlg.m_strReceive.View());
        static const std::regex stamp("(^|\\n)Time:(\\d+):(\\d+):(\\d+)(\\.(\\d{3}))? - ");
        std::vector<long> stamps;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), stamp);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            ASSERT_TRUE(m[5].matched) << m.str();
            stamps.push_back(((std::stol(m[2]) * 60 + std::stol(m[3])) * 60 + std::stol(m[4])) *
                                 1000 +
                             std::stol(m[6]));
        }
        ASSERT_EQ(stamps.size(), 5u);
        for (std::size_t i = 1; i < stamps.size(); ++i)
            EXPECT_GE(stamps[i - 1], stamps[i]) << i;
    });
}

TEST(LogSentDataMemory, ASendTheLogHasNoMemoryForIsRefusedAndSaysSo) {
    CMainDlg dlg;
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    RunModal(dlg, [&] {
        CMainWindowDriver window(dlg);
        ConnectedPeer far = ConnectPeer(dlg, window, true);
        ChooseFromReceiveBox(dlg, Qt::Key_D);
        const std::string logBefore = window.Log();
        // Less than the reserve remains.
        wirelet::SetMemoryProbe([] { return wirelet::MemoryRoom{64ull << 20, 8ull << 30}; });
        window.TypeSend(QStringLiteral("x"));
        window.Click(IDC_SEND);
        wirelet::SetMemoryProbe({});
        EXPECT_TRUE(PumpUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(window.Log(), logBefore);
        // With memory back, the next send goes out and is the first the peer
        // gets: the refused one never went.
        window.TypeSend(QStringLiteral("y"));
        window.Click(IDC_SEND);
        EXPECT_EQ(far.peer.ReceiveExactly(1), "y");
        EXPECT_EQ(NewestSent(dlg.m_strReceive.View(), far.name), "y");
        dlg.EndDialog(IDCANCEL);
    });
    delete dlg.m_pListener;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("nothing was sent")));
}

} // namespace
