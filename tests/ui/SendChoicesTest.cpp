// The send choices in the real window: the send box's context menu and its
// keys, the Send group's caption following the choices and the text, a peer
// on 127.0.0.1 receiving every mode byte-exact, and a text that can't be read
// refused with nothing sent.

#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Read from the group box itself, so the tests compare what the window shows rather than the
// choices it stores.
QString Caption(const CMainDlg& dlg) {
    return ControlOf<QGroupBox>(dlg, IDC_SEND_GROUP)->title();
}

// An item as an open menu shows it: its text, its key after a tab, "(x)" or
// "( )" for a radio item, "~" when greyed, then its submenu's items indented.
void Describe(const QMenu* pMenu, const QString& indent, QStringList& lines) {
    // Depth first: a submenu's items follow their parent at once, two spaces further in, so the
    // flat list keeps the menu's order and nesting.
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        QString line = indent + pAction->text();
        // toString gives Qt's portable form, such as "Ctrl+Shift+T", so the expected lines don't
        // vary with the platform's way of writing keys.
        if (!pAction->shortcut().isEmpty())
            line += QLatin1Char('\t') + pAction->shortcut().toString();
        if (pAction->isCheckable())
            line += pAction->isChecked() ? QStringLiteral(" (x)") : QStringLiteral(" ( )");
        if (!pAction->isEnabled())
            line += QStringLiteral(" ~");
        lines << line;
        if (pAction->menu())
            Describe(pAction->menu(), indent + QStringLiteral("  "), lines);
    }
}

// Sends the key straight to the send box, the widget whose menu and keys are under test.
void PressInSendBox(const CMainDlg& dlg, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(BoxOf(dlg, IDC_SEND_TEXT), key, modifiers);
}

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The first byte is zero, so the result must be handled by its size and not as a C string.
std::string EveryByte() {
    std::string bytes;
    for (int n = 0; n < 256; ++n)
        bytes += static_cast<char>(n);
    return bytes;
}

// Writes each byte through the format, which must take one integer and give at most 7 characters
// to fit the buffer: "\\x%02x" gives 4 and "%02X " gives 3. Without the cast to unsigned char, a
// byte such as FF could be passed as a negative number and print as more than two digits.
std::string Typed(const std::string& bytes, const char* pszFormat) {
    std::string typed;
    for (const char ch : bytes) {
        char sz[8];
        std::snprintf(sz, sizeof sz, pszFormat, static_cast<unsigned char>(ch));
        typed += sz;
    }
    return typed;
}

} // namespace

// The menu is read from inside the watcher's callback, while it is open, and closed there so that
// the test can go on.
TEST(SendChoices, TheSendBoxMenuListsTheChoicesWithTheOneInEffectMarked) {
    CMainDlg dlg;
    QStringList lines;
    CWindowWatcher watcher(dlg, [&](QWidget* pWindow) {
        // Windows other than a menu are passed over.
        if (auto* pMenu = qobject_cast<QMenu*>(pWindow)) {
            Describe(pMenu, QString(), lines);
            pMenu->close();
        }
    });
    RunModal(dlg, [&] {
        // Escapes and LF are chosen first because neither is the default: marks that ignored the
        // keys would show up in the comparison.
        PressInSendBox(dlg, Qt::Key_E, kCtrlShift);
        PressInSendBox(dlg, Qt::Key_L, kCtrlShift);
        // Shift+F10 is the keyboard's way to open a context menu.
        PressInSendBox(dlg, Qt::Key_F10, Qt::ShiftModifier);
        // Waits for the callback to fill the list before the dialog is ended.
        EXPECT_TRUE(PumpUntil([&] { return !lines.isEmpty(); }));
        dlg.EndDialog(IDCANCEL);
    });
    // The box's own items come first; the program's follow them.
    ASSERT_GE(lines.indexOf(QStringLiteral("Save &As...\tCtrl+S")), 0)
        << lines.join('\n').toStdString();
    const QStringList choices = lines.mid(lines.indexOf(QStringLiteral("Se&nd As")));
    // Compares everything from "Se&nd As" to the end, so an added, missing or moved item fails the
    // test. The window has neither listened nor connected, and the last four commands are expected
    // greyed.
    EXPECT_EQ(choices, (QStringList{
                           QStringLiteral("Se&nd As"),
                           QStringLiteral("  &Text\tCtrl+Shift+T ( )"),
                           QStringLiteral("  Text with &Escapes\tCtrl+Shift+E (x)"),
                           QStringLiteral("  &Hex Bytes\tCtrl+Shift+H ( )"),
                           QStringLiteral("&Line Breaks"),
                           QStringLiteral("  &CR LF\tCtrl+Shift+B ( )"),
                           QStringLiteral("  &LF\tCtrl+Shift+L (x)"),
                           QStringLiteral("  C&R\tCtrl+Shift+R ( )"),
                           QStringLiteral("  &None\tCtrl+Shift+N ( )"),
                           QStringLiteral("-"),
                           QStringLiteral("Send F&ile...\tCtrl+Shift+O ~"),
                           QStringLiteral("St&op Sending\tCtrl+Shift+X ~"),
                           QStringLiteral("&Repeat Send...\tCtrl+Shift+P ~"),
                           QStringLiteral("Stop R&epeating\tCtrl+Shift+S ~"),
                       }))
        << lines.join('\n').toStdString();
}

// The steps build on each other in one box, so their order matters. The text grows from 5 to 8 to
// 10 characters; as hex that is 2 bytes, 3 bytes, then not readable because of the "G". It holds
// no backslash and no break, so as escapes or text its 10 characters are 10 bytes. The last key
// brings back the default pair and with it the plain caption.
TEST(SendChoices, TheCaptionFollowsTheKeysAndTheText) {
    const struct {
        Qt::Key key; // pressed with Ctrl+Shift in the send box; 0: type text
        const char* pszTyped;
        const char* pszCaption;
    } kSteps[] = {
        {Qt::Key_unknown, "7E 01", "Send"},
        {Qt::Key_H, "", "Send (hex, 2 bytes)"},
        {Qt::Key_unknown, " 00", "Send (hex, 3 bytes)"},
        {Qt::Key_unknown, " G", "Send (hex, not readable)"},
        {Qt::Key_E, "", "Send (escapes, 10 bytes)"},
        {Qt::Key_N, "", "Send (escapes, no line breaks, 10 bytes)"},
        {Qt::Key_T, "", "Send (text, no line breaks, 10 bytes)"},
        {Qt::Key_B, "", "Send"},
    };
    WithMainWindow([&](CMainDlg& dlg) {
        CEditBox* pSend = BoxOf(dlg, IDC_SEND_TEXT);
        pSend->setFocus();
        for (const auto& step : kSteps) {
            SCOPED_TRACE(step.pszCaption);
            // Qt::Key_unknown marks a step that types; the typed text of the other steps isn't
            // used.
            if (step.key == Qt::Key_unknown)
                QTest::keyClicks(pSend, QString::fromLatin1(step.pszTyped));
            else
                PressInSendBox(dlg, step.key, kCtrlShift);
            // Polled, so the caption may follow the input a little later; on a failure the message
            // shows the caption last seen.
            EXPECT_TRUE(PumpUntil([&] { return Caption(dlg) == QLatin1String(step.pszCaption); }))
                << Caption(dlg).toStdString();
        }
        // The box is named by its group for screen readers, whatever the caption.
        EXPECT_EQ(pSend->accessibleName(), QStringLiteral("Send"));
    });
}

// The rows share one connection, so a surplus byte from one row would turn up at the front of what
// the next receives.
TEST(SendChoices, APeerReceivesEveryModeByteExact) {
    const std::string every = EveryByte();
    // In "escapes with line breaks" the escaped zero, the real break sent as LF, the tab and the
    // backslash follow the "a", which makes 5 bytes. In the last row the CR LF in the middle parts
    // two pairs and sends nothing.
    const struct {
        const char* pszName;
        Qt::Key sendAs;    // with Ctrl+Shift
        Qt::Key lineBreak; // with Ctrl+Shift
        std::string text;  // put in the box as pasted
        std::string bytes;
    } kRows[] = {
        {"text, CR LF", Qt::Key_T, Qt::Key_B, "GET / \xC3\xA9\r\nb\r\n", "GET / \xC3\xA9\r\nb\r\n"},
        {"text, LF", Qt::Key_T, Qt::Key_L, "a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"text, CR", Qt::Key_T, Qt::Key_R, "a\r\nb", "a\rb"},
        {"text, none", Qt::Key_T, Qt::Key_N, "a\r\nb\r\n", "ab"},
        {"escapes, every byte", Qt::Key_E, Qt::Key_B, Typed(every, "\\x%02x"), every},
        {"escapes with line breaks", Qt::Key_E, Qt::Key_L, "a\\0\r\n\\t\\\\",
         std::string("a\0\n\t\\", 5)},
        {"hex, every byte", Qt::Key_H, Qt::Key_B, Typed(every, "%02X "), every},
        {"hex, pasted with separators", Qt::Key_H, Qt::Key_N, "0x7E,0x01\r\n00:05-a3 7e",
         std::string("\x7E\x01\x00\x05\xA3\x7E", 6)},
    };
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        for (const auto& row : kRows) {
            SCOPED_TRACE(row.pszName);
            // Each row sets both choices, so it doesn't depend on what the row before left in
            // effect.
            PressInSendBox(dlg, row.sendAs, kCtrlShift);
            PressInSendBox(dlg, row.lineBreak, kCtrlShift);
            ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), row.text);
            window.Click(IDC_SEND);
            EXPECT_EQ(peer.ReceiveExactly(row.bytes.size()), row.bytes);
        }
    });
}

// Hex is chosen before typing, and the peer is connected, so the refusal is the one thing that
// stops this Send.
TEST(SendChoices, ATextThatCantBeReadIsRefusedWhereItIsAndNothingIsSent) {
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        PressInSendBox(dlg, Qt::Key_H, kCtrlShift);
        window.TypeSend(QStringLiteral("7E 01 G0"));
        std::vector<SeenWindow> seen;
        {
            // The watcher lives for this block alone: it closes and records the message of the
            // refused Send, and is gone before the second Send.
            CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
            window.Click(IDC_SEND);
            EXPECT_TRUE(PumpUntil([&] { return !seen.empty(); }));
        }
        // Stops the test here if the count is wrong, as seen[0] is read next.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].bWarning);
        EXPECT_EQ(seen[0].text, QStringLiteral("\"G\" at position 7 is not a hex digit: type the "
                                               "bytes as pairs of hex digits, such as 7E 01 00 "
                                               "05 or 0x7E,0x01."));
        // The refused text stays in the box, ready to be corrected.
        EXPECT_EQ(BoxShownText(BoxOf(dlg, IDC_SEND_TEXT)), QStringLiteral("7E 01 G0"));
        // The next Send that reads is the first thing the peer gets: not the
        // refused text's "7", nor its first byte 7E.
        window.TypeSend(QStringLiteral("41"));
        // Hex is still in effect, so "41" goes out as the single byte 0x41, which is "A".
        window.Click(IDC_SEND);
        EXPECT_EQ(peer.ReceiveExactly(1), "A");
    });
}

// The choices are put in m_cmdInfo before RunModal, so they are there when the window opens.
// Neither is a default, and the empty box accounts for the 0 bytes.
TEST(SendChoices, TheCommandLinesChoicesAreInEffectWhenTheWindowOpens) {
    CMainDlg dlg;
    dlg.m_cmdInfo.m_sendChoices = {SendAs::Escapes, LineBreak::Cr};
    RunModal(dlg, [&] {
        EXPECT_EQ(Caption(dlg), QStringLiteral("Send (escapes, CR, 0 bytes)"));
        // The stored choices are checked as well as the caption, so the two must agree.
        EXPECT_EQ(dlg.m_sendChoices.m_sendAs, SendAs::Escapes);
        EXPECT_EQ(dlg.m_sendChoices.m_lineBreak, LineBreak::Cr);
        dlg.EndDialog(IDCANCEL);
    });
}
