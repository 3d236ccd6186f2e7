// Fault: data arriving from a peer put the variables back into every box, so
// what the user had typed and not yet sent (the send box, the port box, an
// edit in the receive log) vanished the moment any data came in.

#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Shown(const CEditBox* pBox) {
    return std::string(BoxText(pBox).View());
}

} // namespace

TEST(TypingDuringData, APeersDataLeavesWhatTheUserTypedInEveryBox) {
    struct Row {
        const char* pszName;
        bool bServerMode;
    };
    for (const Row row : {Row{"server mode", true}, Row{"client mode", false}}) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            CLoopbackListener listener;
            CLoopbackPeer peer;
            if (row.bServerMode) {
                peer = window.Join(window.Listen());
            } else {
                window.Connect(listener.Port());
                peer = listener.Accept();
            }
            ASSERT_TRUE(peer.IsOpen());
            CEditBox* pReceive = BoxOf(dlg, IDC_RECEIVE);
            CEditBox* pSend = BoxOf(dlg, IDC_SEND_TEXT);
            const std::string before(dlg.m_strReceive.View());

            // A note typed at the end of the log's first line, then a
            // command to send and a port, none of them read yet.
            const std::size_t nEndOfFirst = pReceive->Text().LineEnd(0);
            pReceive->setFocus();
            pReceive->SetSelection(nEndOfFirst, nEndOfFirst);
            QTest::keyClicks(pReceive, QStringLiteral(" <- noted"));
            const std::string edited = Shown(pReceive);
            window.TypeSend(QStringLiteral("typed\nnot sent"));
            window.TypePort(4242u);

            ASSERT_TRUE(peer.Send("news"));
            ASSERT_TRUE(PumpUntil([&] { return dlg.m_strReceive.GetLength() > before.size(); }));

            const std::string log(dlg.m_strReceive.View());
            const std::string entry = log.substr(0, log.size() - before.size());
            EXPECT_NE(entry.find("6E 65 77 73"), std::string::npos) << entry;
            EXPECT_EQ(Shown(pReceive), entry + edited);
            EXPECT_EQ(Shown(pSend), "typed\r\nnot sent");
            EXPECT_EQ(ControlOf<QLineEdit>(dlg, IDC_PORT)->text(), QStringLiteral("4242"));

            // The caret stayed on the note: typing goes on after it.
            QTest::keyClicks(pReceive, QStringLiteral("!"));
            EXPECT_NE(Shown(pReceive).find(" <- noted!"), std::string::npos);

            // Send sends what was typed and reads the edited log back whole.
            const std::string shown = Shown(pReceive);
            window.Click(IDC_SEND);
            EXPECT_EQ(peer.ReceiveExactly(15), "typed\r\nnot sent");
            EXPECT_EQ(std::string(dlg.m_strReceive.View()), shown);
            EXPECT_EQ(dlg.m_nPort, 4242u);
        });
    }
}
