// The port box read through the real edit box and UpdateData(TRUE): which
// texts are accepted as what, and what a refused text does to the pass.

#include "res/resource.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One text for the port box and what reading it must give. The value is compared only for accepted
// texts, so the 0 in the refused rows is a filler.
struct PortCase {
    const char* pszText;
    bool bAccepted;
    UINT nValue;
};

// googletest finds this through the argument's namespace, so it has to stay beside the struct. The
// quotes make leading and trailing blanks visible in a failure.
void PrintTo(const PortCase& c, std::ostream* os) {
    *os << '"' << c.pszText << '"';
}

class PortField : public testing::TestWithParam<PortCase> {};

// Types the text the way a person would; a tab goes in as a character.
void TypeInto(QLineEdit* pEdit, const QString& text) {
    pEdit->clear();
    for (const QChar ch : text) {
        // A tab sent as a key would move the focus to another control instead of entering the box.
        if (ch == QLatin1Char('\t'))
            pEdit->insert(QStringLiteral("\t"));
        else
            QTest::keyClicks(pEdit, QString(ch));
    }
}

TEST_P(PortField, IsReadByTheUnsignedRules) {
    const PortCase& c = GetParam();
    CMainDlg dlg;
    // The watcher is given a pointer to this list, so the list is declared first and destroyed
    // last.
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    RunModal(dlg, [&] {
        auto* pPort = ControlOf<QLineEdit>(dlg, IDC_PORT);
        TypeInto(pPort, QString::fromLatin1(c.pszText));
        // Fields after the port, edited but not yet read.
        ControlOf<QLineEdit>(dlg, IDC_IP)->setText(QStringLiteral("10.9.8.7"));
        QTest::keyClicks(BoxOf(dlg, IDC_RECEIVE), QStringLiteral("typed log"));
        QTest::keyClicks(BoxOf(dlg, IDC_SEND_TEXT), QStringLiteral("hello"));
        // Taken after the edit box was changed: setting the box does not touch the variable, so a
        // refused pass must leave this value in place.
        const CString strIPBefore = dlg.m_strIP;

        // A refused text brings up its message inside this call, so the watcher has to be in place
        // already to record and close it.
        const BOOL bRead = dlg.UpdateData(TRUE);

        EXPECT_EQ(bRead, c.bAccepted ? TRUE : FALSE);
        if (c.bAccepted) {
            EXPECT_EQ(dlg.m_nPort, c.nValue);
            EXPECT_EQ(dlg.m_strIP, "10.9.8.7");
            EXPECT_EQ(dlg.m_strReceive, "typed log");
            EXPECT_EQ(dlg.m_strSend, "hello");
            EXPECT_TRUE(seen.empty());
        } else {
            // A refused port stops the pass: the port keeps its starting value, and the fields
            // edited after it stay unread.
            EXPECT_EQ(dlg.m_nPort, 48569u);
            EXPECT_EQ(dlg.m_strIP, strIPBefore);
            EXPECT_EQ(dlg.m_strReceive, "");
            EXPECT_EQ(dlg.m_strSend, "");
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, QStringLiteral("Please enter a positive integer."));
            EXPECT_EQ(seen[0].title, QCoreApplication::applicationName());
            EXPECT_TRUE(seen[0].bWarning);
            EXPECT_EQ(dlg.GetWidget()->focusWidget(), pPort);
            EXPECT_EQ(pPort->selectedText(), pPort->text());
        }
        dlg.EndDialog(IDCANCEL);
    });
}

// Leading zeros stay decimal, so 007 reads as 7. Values past 32 bits stop at 4294967295, and 99999
// is accepted because the read does not limit the number to real ports. A plus sign needs a
// nonzero number after it: +5 passes, +0 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortField,
    testing::Values(PortCase{" 48569 ", true, 48569}, PortCase{"\t48569\t", true, 48569},
                    PortCase{"007", true, 7}, PortCase{"0", true, 0}, PortCase{"00", true, 0},
                    PortCase{"+5", true, 5}, PortCase{"99999", true, 99999},
                    PortCase{"4294967295", true, 4294967295u},
                    PortCase{"4294967296", true, 4294967295u},
                    PortCase{"123456789012345678901234567890", true, 4294967295u},
                    // Only the first 31 characters count: the x is never seen.
                    PortCase{"1                              x", true, 1}, PortCase{"", false, 0},
                    PortCase{"   ", false, 0}, PortCase{"-1", false, 0}, PortCase{"+0", false, 0},
                    PortCase{"12a", false, 0}, PortCase{"0x10", false, 0}, PortCase{"+", false, 0},
                    PortCase{"5 5", false, 0}));

} // namespace
