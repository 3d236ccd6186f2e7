// Commands interrupted half-way: by the refused-port message box, whose loop
// goes on handling events, and by running out of memory.

#include "format/HexDump.h"
#include "net/ListenSocket.h"
#include "net/ReadStorage.h"
#include "platform/socket/MemoryGuard.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/FailingAllocator.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// Has every read get a slab of exactly its size while it lives.
class CReadArenaOfEachRead {
public:
    CReadArenaOfEachRead() : m_saved(std::move(ReadStorage())) { ReadStorage() = CReadArena(1); }
    ~CReadArenaOfEachRead() { ReadStorage() = std::move(m_saved); }

private:
    CReadArena m_saved;
};

// Closes a message box with its OK button, after running whileOpen inside
// its loop; records the box's text.
std::function<void(QWidget*)> CloseAfter(std::function<void()> whileOpen,
                                         std::vector<QString>* pTexts) {
    return [whileOpen, pTexts](QWidget* pWindow) {
        auto* pBox = qobject_cast<QMessageBox*>(pWindow);
        ASSERT_NE(pBox, nullptr);
        pTexts->push_back(pBox->text());
        if (whileOpen)
            whileOpen();
        QTest::mouseClick(pBox->button(QMessageBox::Ok), Qt::LeftButton);
    };
}

} // namespace

TEST(InterruptedCommands, ARefusedPortListensOnThePreviousPortAndEventsGoOn) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned firstPort = window.Listen();
        CLoopbackPeer early = window.Join(firstPort);

        CLoopbackPeer duringBox;
        std::vector<QString> texts;
        CWindowWatcher watcher(
            dlg, CloseAfter(
                     [&] {
                         ASSERT_TRUE(duringBox.Connect(firstPort));
                         ASSERT_TRUE(PumpUntil([&] { return window.Peers().size() == 2; }));
                     },
                     &texts));
        window.TypePort(QStringLiteral("abc"));
        window.Click(IDC_LISTEN);

        ASSERT_EQ(texts, std::vector<QString>{QStringLiteral("Please enter a positive integer.")});
        EXPECT_EQ(dlg.m_nPort, 0u);
        EXPECT_EQ(window.Peers().size(), 2);
        // The old listener went with both its peers; the new one listens on a
        // port of the system's choosing, as port 0 asks.
        EXPECT_TRUE(early.WaitForClose());
        EXPECT_TRUE(duringBox.WaitForClose());
        ASSERT_NE(dlg.m_pListener, nullptr);
        CString address;
        UINT port = 0;
        ASSERT_TRUE(dlg.m_pListener->GetSockName(address, port));
        EXPECT_NE(port, firstPort);
    });
}

TEST(InterruptedCommands, ARefusedPortSendsTheTextAsLastRead) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        window.TypeSend(QStringLiteral("one"));
        window.Click(IDC_SEND);

        std::vector<QString> texts;
        CWindowWatcher watcher(dlg, CloseAfter(nullptr, &texts));
        window.TypeSend(QStringLiteral("two"));
        window.TypePort(QStringLiteral("-1"));
        window.Click(IDC_SEND);

        EXPECT_EQ(texts.size(), 1u);
        EXPECT_EQ(peer.ReceiveExactly(6), "oneone");
    });
}

TEST(InterruptedCommands, AnEventLeavesUnreadTypingAsItIs) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        window.TypeSend(QStringLiteral("draft"));
        CLoopbackPeer peer = window.Join(port);
        EXPECT_EQ(BoxText(BoxOf(dlg, IDC_SEND_TEXT)), "draft");
    });
}

TEST(InterruptedCommands, RunningOutOfMemoryKeepsTheBytesReadDropsTheCommandAndGoesOn) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        std::vector<SeenWindow> seen;
        CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
        wirelet::MemoryRoom room = {4ull << 30, 8ull << 30};
        wirelet::SetMemoryProbe([&room] { return room; });

        // A read whose storage can't be allocated: nothing goes into the log,
        // and the bytes wait with their connection. Each read gets storage of
        // its own size here, so that its allocation can be told apart.
        const CReadArenaOfEachRead eachRead;
        const std::string block(20000, 'b');
        const CString blockDump =
            HexDump(reinterpret_cast<const unsigned char*>(block.data()), 20000);
        const std::string logBefore = window.Log();
        FailNextAllocationOfSize(block.size());
        ASSERT_TRUE(peer.Send(block));
        ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
        EXPECT_TRUE(AllocationHasFailed());
        EXPECT_EQ(window.Log(), logBefore);

        // A command whose reading can't be allocated: nothing is sent.
        const std::string longText(123456, 's');
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), longText);
        FailNextAllocationOfSize(123456 + 1);
        window.Click(IDC_SEND);
        ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
        EXPECT_TRUE(AllocationHasFailed());

        for (const SeenWindow& box : seen) {
            EXPECT_EQ(box.text, QStringLiteral("Out of memory."));
            EXPECT_TRUE(box.bWarning);
        }
        // The window goes on. Once memory has grown by what the read needs,
        // the waiting bytes show, then what came after them (and the event
        // puts the send text as last read back into its box); the next Send
        // sends.
        ASSERT_TRUE(peer.Send("abc"));
        room.nRemaining += wirelet::MemoryPeakOfRead(block.size());
        const std::string abcDump =
            HexDump(reinterpret_cast<const unsigned char*>("abc"), 3).GetString();
        ASSERT_TRUE(PumpUntil([&] { return window.Log().find(abcDump) != std::string::npos; }));
        const std::string log = window.Log();
        ASSERT_NE(log.find(blockDump.GetString()), std::string::npos);
        EXPECT_LT(log.find(abcDump), log.find(blockDump.GetString()));
        EXPECT_EQ(seen.size(), 2u);
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), longText);
        window.Click(IDC_SEND);
        EXPECT_TRUE(peer.ReceiveExactly(longText.size()) == longText);
        wirelet::SetMemoryProbe({});
    });
}
