// Repeat Send from the real window to peers on 127.0.0.1: a count sends
// exactly that many copies and the log says all went; a repeat until stopped
// ends at Stop Repeating with what went; a peer that stops reading makes the
// repeat wait while the window goes on, and Stop Repeating or Close
// Connection ends it with the log saying exactly what the peer gets.

#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/ConnectedPeer.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/PeerReader.h"
#include "ui/RepeatLines.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Types count and interval into the next Repeat Send dialog that opens, as a
// person would, and presses Enter.
void AnswerNextRepeatDialog(const QString& count, const QString& interval) {
    auto* pPoll = new QTimer;
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, count, interval] {
        QWidget* pDialog = QApplication::activeModalWidget();
        if (!pDialog || pDialog->windowTitle() != QLatin1String("Repeat Send"))
            return;
        pPoll->stop();
        pPoll->deleteLater();
        const QList<QLineEdit*> edits = pDialog->findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        for (int i = 0; i < 2; ++i) {
            edits[i]->selectAll();
            QTest::keyClick(edits[i], Qt::Key_Delete);
            QTest::keyClicks(edits[i], i == 0 ? count : interval);
        }
        QTest::keyClick(edits[1], Qt::Key_Return);
    });
    pPoll->start(5);
}

void StartRepeat(CMainDlg& dlg, const char* pszCount, const char* pszInterval) {
    AnswerNextRepeatDialog(QString::fromLatin1(pszCount), QString::fromLatin1(pszInterval));
    QTest::keyClick(BoxOf(dlg, IDC_SEND_TEXT), Qt::Key_P, kCtrlShift);
}

void StopRepeating(CMainDlg& dlg) {
    QTest::keyClick(BoxOf(dlg, IDC_SEND_TEXT), Qt::Key_S, kCtrlShift);
}

std::string Caption(const CMainDlg& dlg) {
    return ControlOf<QGroupBox>(dlg, IDC_SEND_GROUP)->title().toStdString();
}

// The log's newest line about a repeat, time stamps as T; empty when none.
std::string RepeatLine(const CMainWindowDriver& window) {
    return window.NewestLine("Time:T - Repeat ");
}

std::string Copies(const std::string& copy, std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += copy;
    return bytes;
}

// Reads the repeat's ending line: the copies and bytes it says went.
struct Ending {
    std::size_t nCopies = 0;
    std::size_t nBytes = 0;
};

Ending ReadStopped(const std::string& line, const std::string& peer) {
    const std::regex stopped("Time:T - Repeat Stopped: (.+): (\\d+) copies sent, (\\d+) bytes\r\n");
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, stopped)) << line;
    if (match.empty())
        return {};
    EXPECT_EQ(match[1].str(), peer);
    return {std::stoull(match[2].str()), std::stoull(match[3].str())};
}

TEST(RepeatLines, TheCaptionAndTheEndingLinesSayHowFarItGot) {
    const struct {
        CString text;
        const char* pszExpected;
    } kRows[] = {
        {RepeatCaption(3, 10, false), "Send (repeating, 3 of 10; Ctrl+Shift+S stops)"},
        {RepeatCaption(3, 0, true),
         "Send (repeating, 3 sent, waiting for the peer; Ctrl+Shift+S stops)"},
        {RepeatDoneLine("T", "p", 10, 40), "Time:T - Repeat Sent To Connection: p: all 10 copies, "
                                           "40 bytes\r\n"},
        {RepeatStoppedLine("T", "p", 3, 0, 14), "Time:T - Repeat Stopped: p: 3 copies sent, 14 "
                                                "bytes\r\n"},
        {RepeatFailedLine("T", "p", 3, 10, 12, "Broken pipe"),
         "Time:T - Repeat Failed: p: 3 of 10 copies sent, 12 bytes: Broken pipe\r\n"},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(std::string(row.text.View()), row.pszExpected);
}

struct CountRow {
    const char* pszName;
    bool bServerMode;
    const char* pszCount;
    const char* pszInterval;
    std::size_t nCopies;
};

void PrintTo(const CountRow& row, std::ostream* os) {
    *os << row.pszName;
}

class RepeatCount : public testing::TestWithParam<CountRow> {};

TEST_P(RepeatCount, ThePeerGetsExactlyThatManyCopiesAndTheLogSaysAllWent) {
    const CountRow& row = GetParam();
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        ConnectedPeer far = ConnectPeer(dlg, window, row.bServerMode);
        window.TypeSend(QStringLiteral("ping"));
        StartRepeat(dlg, row.pszCount, row.pszInterval);
        const std::string done = "Time:T - Repeat Sent To Connection: " + far.name + ": all " +
                                 std::to_string(row.nCopies) + " copies, " +
                                 std::to_string(4 * row.nCopies) + " bytes\r\n";
        EXPECT_TRUE(PumpUntil([&] { return RepeatLine(window) == done; })) << RepeatLine(window);
        EXPECT_EQ(Caption(dlg), "Send");
        // Nothing more follows the copies: the next bytes are a Send's.
        window.TypeSend(QStringLiteral("end"));
        window.Click(IDC_SEND);
        EXPECT_EQ(far.peer.ReceiveExactly(4 * row.nCopies + 3),
                  Copies("ping", row.nCopies) + "end");
    });
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatCount,
                         testing::Values(CountRow{"ServerFiveEveryTenMs", true, "5", "10", 5},
                                         CountRow{"ClientThreeBackToBack", false, "3", "0", 3}),
                         [](const testing::TestParamInfo<CountRow>& info) {
                             return std::string(info.param.pszName);
                         });

TEST(RepeatUntilStopped, StopRepeatingEndsItAndTheLogSaysWhatWent) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        ConnectedPeer far = ConnectPeer(dlg, window, true);
        window.TypeSend(QStringLiteral("ping"));
        StartRepeat(dlg, "", "5");
        const std::regex running(
            "Send \\(repeating, ([3-9]|\\d\\d+) sent; Ctrl\\+Shift\\+S stops\\)");
        ASSERT_TRUE(PumpUntil([&] { return std::regex_match(Caption(dlg), running); }))
            << Caption(dlg);
        StopRepeating(dlg);
        ASSERT_TRUE(PumpUntil([&] { return !RepeatLine(window).empty(); }));
        const Ending ending = ReadStopped(RepeatLine(window), far.name);
        EXPECT_GE(ending.nCopies, 3u);
        EXPECT_EQ(ending.nBytes, 4 * ending.nCopies);
        EXPECT_EQ(Caption(dlg), "Send");
        window.TypeSend(QStringLiteral("end"));
        window.Click(IDC_SEND);
        EXPECT_EQ(far.peer.ReceiveExactly(ending.nBytes + 3),
                  Copies("ping", ending.nCopies) + "end");
    });
}

// How a repeat to a peer that reads nothing is ended, and whether the
// connection stays open afterwards.
struct EndRow {
    const char* pszName;
    std::function<void(CMainDlg&, CMainWindowDriver&)> end;
    bool bStaysOpen;
};

void PrintTo(const EndRow& row, std::ostream* os) {
    *os << row.pszName;
}

class RepeatToAStalledPeer : public testing::TestWithParam<EndRow> {};

TEST_P(RepeatToAStalledPeer, WaitsWhileTheWindowGoesOnAndEndsWithWhatThePeerGets) {
    const EndRow& row = GetParam();
    const std::string copy(64 * 1024, 'r');
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port, 4096);
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), copy);
        StartRepeat(dlg, "0", "1");
        ASSERT_TRUE(PumpUntil([&] {
            return Caption(dlg).find(", waiting for the peer;") != std::string::npos;
        })) << Caption(dlg);
        // The window goes on meanwhile: another peer joins and its data is
        // logged.
        const CLoopbackPeer other = window.JoinAndSend(port, "meanwhile");
        window.SelectPeer(
            window.Peers().indexOf(QString::fromStdString(LoopbackName(peer.LocalPort()))));
        row.end(dlg, window);
        ASSERT_TRUE(PumpUntil([&] { return !RepeatLine(window).empty(); }));
        const Ending ending = ReadStopped(RepeatLine(window), LoopbackName(peer.LocalPort()));
        EXPECT_EQ(ending.nCopies, ending.nBytes / copy.size());
        EXPECT_EQ(Caption(dlg), "Send");
        // The peer gets exactly the bytes the log says went: then a Send's
        // text, or the end of the stream.
        const std::string tail = row.bStaysOpen ? "end" : "";
        CPeerReader reader(peer, ending.nBytes + (row.bStaysOpen ? tail.size() : 1));
        if (row.bStaysOpen) {
            window.TypeSend(QStringLiteral("end"));
            window.Click(IDC_SEND);
        }
        EXPECT_TRUE(reader.Take() == std::string(ending.nBytes, 'r') + tail);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepeatToAStalledPeer,
    testing::Values(EndRow{"StopRepeating",
                           [](CMainDlg& dlg, CMainWindowDriver&) { StopRepeating(dlg); }, true},
                    EndRow{"CloseConnection",
                           [](CMainDlg&, CMainWindowDriver& window) {
                               window.Click(IDC_CLOSE_CONNECTION);
                           },
                           false}),
    [](const testing::TestParamInfo<EndRow>& info) { return std::string(info.param.pszName); });

} // namespace
