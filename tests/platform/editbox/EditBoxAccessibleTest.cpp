// What a screen reader sees of an edit box: its name and role in the main
// window, its text through Qt's text interfaces (one "\n" for each line
// break, as the old stock editor gave it), the caret and the selection,
// editing through the interface, and the change reports, at most one text
// event a frame.

#include "view/EditBoxAccessible.h"
#include "platform/editbox/EditBoxControl.h"
#include "res/resource.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"
#include "view/EditBox.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <string>
#include <vector>

namespace {

// What the update handler was told, one entry per event.
struct SeenEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    // Stays -1 until the event's position is filled in.
    int nPosition = -1;
    QString inserted;
    QString removed;
};

// Global because Qt takes the update handler as a plain function pointer, which can carry no
// fixture. Tests clear it before the step whose reports they examine.
std::vector<SeenEvent> g_seen;

// Copies what the tests need out of the event, since the pointer is not to be kept after the call.
// The type decides which cast is valid.
void RecordEvent(QAccessibleEvent* pEvent) {
    SeenEvent seen;
    seen.type = pEvent->type();
    switch (pEvent->type()) {
    case QAccessible::TextInserted: {
        auto* pInsert = static_cast<QAccessibleTextInsertEvent*>(pEvent);
        seen.nPosition = pInsert->changePosition();
        seen.inserted = pInsert->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* pRemove = static_cast<QAccessibleTextRemoveEvent*>(pEvent);
        seen.nPosition = pRemove->changePosition();
        seen.removed = pRemove->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* pUpdate = static_cast<QAccessibleTextUpdateEvent*>(pEvent);
        seen.nPosition = pUpdate->changePosition();
        seen.inserted = pUpdate->textInserted();
        seen.removed = pUpdate->textRemoved();
        break;
    }
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        // Selection events derive from the cursor event class, so one cast serves both types.
        seen.nPosition = static_cast<QAccessibleTextCursorEvent*>(pEvent)->cursorPosition();
        break;
    default:
        // Events of other types are not recorded, so g_seen.back() is always a text, caret or
        // selection event.
        return;
    }
    g_seen.push_back(seen);
}

bool IsTextEvent(const SeenEvent& seen) {
    return seen.type == QAccessible::TextInserted || seen.type == QAccessible::TextRemoved ||
           seen.type == QAccessible::TextUpdated;
}

// A bare edit box on screen, as the dialogs make it.
class EditBoxAccessible : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the first query for the box's interface, which the helpers below make on
        // demand.
        wirelet::InstallEditBoxAccessibility();
        m_box.resize(320, 200);
        m_box.show();
    }

    void Show(const std::string& bytes) {
        // The string stays in the fixture after the call, and a later Show assigns over it.
        m_strText = CString(bytes);
        m_box.ShowText(m_strText);
    }
    // Asks Qt each time instead of keeping the pointer, because Qt owns the interface.
    QAccessibleInterface* Accessible() { return QAccessible::queryAccessibleInterface(&m_box); }
    QAccessibleTextInterface* Text() { return Accessible()->textInterface(); }
    // Counts in the interface's offsets: UTF-16 units, with one for each line break. Bytes() below
    // reads the box's own text instead, where a CR LF is two bytes. A text longer than
    // kMaxTextUnits would come back cut.
    QString Whole() { return Text()->text(0, Text()->characterCount()); }
    std::string Bytes() const { return m_box.Text().Bytes(0, m_box.Text().Length()); }

    CEditBox m_box{nullptr};
    CString m_strText;
};

// Reports go to the recording handler while a test runs.
class EditBoxReports : public EditBoxAccessible {
protected:
    void SetUp() override {
        // The box is created and shown before the recorder is installed, so events from showing it
        // do not reach the list.
        EditBoxAccessible::SetUp();
        g_seen.clear();
        QAccessible::installUpdateHandler(RecordEvent);
        SetAccessibilityActive(true);
        // Ends the set-up here if the switch did not take effect, since the tests of this fixture
        // rely on it.
        ASSERT_TRUE(QAccessible::isActive());
    }
    void TearDown() override {
        // Both the active state and the handler belong to the whole process, so they are put back
        // for the tests that follow.
        SetAccessibilityActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    // As the desktop bridge does when a screen reader starts or stops.
    static void SetAccessibilityActive(bool bActive) {
        // Qt's public interface has no call for this switch, hence the private headers included
        // above.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(bActive);
    }

    // Drives the loop until a report has come: each one tells the caret.
    bool WaitForReport() {
        // A caret event already in g_seen satisfies this at once, so a test must clear the list
        // before it waits for a further report.
        return PumpUntil([] { return ReportedCaret() >= 0; });
    }
    // Searches from the newest event back. -1 means that no caret event has been recorded since
    // the list was last cleared.
    static int ReportedCaret() {
        for (auto it = g_seen.rbegin(); it != g_seen.rend(); ++it)
            if (it->type == QAccessible::TextCaretMoved)
                return it->nPosition;
        return -1;
    }
    std::vector<SeenEvent> TextEvents() const {
        std::vector<SeenEvent> events;
        for (const SeenEvent& seen : g_seen)
            if (IsTextEvent(seen))
                events.push_back(seen);
        return events;
    }
};

} // namespace

TEST(EditBoxAccessibleInWindow, TheReceiveBoxIsAnEditableTextNamedReceive) {
    WithMainWindow([](CMainDlg& dlg) {
        QWidget* pReceive = dlg.GetDlgItem(IDC_RECEIVE)->GetWidget();
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pReceive);
        // An ASSERT leaves only this lambda, which is enough to keep the null pointer from being
        // used below.
        ASSERT_NE(pAccessible, nullptr);
        EXPECT_EQ(pAccessible->role(), QAccessible::EditableText);
        EXPECT_EQ(pAccessible->text(QAccessible::Name), QStringLiteral("Receive"));
        EXPECT_NE(pAccessible->textInterface(), nullptr);
        EXPECT_NE(pAccessible->editableTextInterface(), nullptr);
        const QAccessible::State state = pAccessible->state();
        EXPECT_TRUE(state.multiLine);
        EXPECT_TRUE(state.editable);
        EXPECT_TRUE(state.selectableText);
        EXPECT_TRUE(state.focusable);
    });
}

TEST_F(EditBoxAccessible, TheTextHasOneLineFeedForEachLineBreak) {
    struct Case {
        const char* name;
        std::string bytes;
        QString text;
    };
    // The expected size is QString's, in UTF-16 units: the emoji counts two and the invalid byte
    // one replacement character. In the last row "\r\n\n\r" is read as a pair, a lone LF and a
    // lone CR, so three breaks.
    const Case kCases[] = {
        {"empty", "", QString()},
        {"ascii with cr lf", "GET / HTTP/1.0\r\nHost: x\r\n\r\nbody",
         QStringLiteral("GET / HTTP/1.0\nHost: x\n\nbody")},
        {"lone lf", "one\ntwo", QStringLiteral("one\ntwo")},
        {"lone cr", "one\rtwo", QStringLiteral("one\ntwo")},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("café € 😀")},
        {"an invalid byte", "a\xFFz", QStringLiteral("a\uFFFDz")},
        {"ending with a break", "last line\r\n", QStringLiteral("last line\n")},
        {"only breaks", "\r\n\n\r", QStringLiteral("\n\n\n")},
    };
    for (const Case& c : kCases) {
        Show(c.bytes);
        EXPECT_EQ(Text()->characterCount(), c.text.size()) << c.name;
        EXPECT_EQ(Whole(), c.text) << c.name;
    }
}

TEST_F(EditBoxAccessible, LinesAreReadWithoutTheirBreaks) {
    Show("first\r\nsecond\rthird\nlast");
    struct Case {
        int nOffset;
        QAccessible::TextBoundaryType boundary;
        const char* at;
        const char* before;
        const char* after;
    };
    // Offsets count each break as one: "first" is 0 to 5, "second" 6 to 12, "third" 13 to 18,
    // "last" 19 to 23. Offset 5 is the break itself and belongs to the line it ends. Offset 25
    // lies past the end and still answers with the last line.
    const Case kCases[] = {
        {0, QAccessible::LineBoundary, "first", "", "second"},
        {5, QAccessible::LineBoundary, "first", "", "second"},
        {8, QAccessible::LineBoundary, "second", "first", "third"},
        {21, QAccessible::LineBoundary, "last", "third", ""},
        {25, QAccessible::LineBoundary, "last", "third", ""},
        {7, QAccessible::CharBoundary, "e", "s", "c"},
        {5, QAccessible::CharBoundary, "\n", "t", "s"},
        {8, QAccessible::WordBoundary, "second", "\n", "\n"},
    };
    for (const Case& c : kCases) {
        int nStart = -1;
        int nEnd = -1;
        EXPECT_EQ(Text()->textAtOffset(c.nOffset, c.boundary, &nStart, &nEnd),
                  QString::fromLatin1(c.at))
            << c.nOffset;
        // The offsets handed back must select the same text when they are passed to text().
        EXPECT_EQ(Text()->text(nStart, nEnd), QString::fromLatin1(c.at)) << c.nOffset;
        EXPECT_EQ(Text()->textBeforeOffset(c.nOffset, c.boundary, &nStart, &nEnd),
                  QString::fromLatin1(c.before))
            << c.nOffset;
        EXPECT_EQ(Text()->textAfterOffset(c.nOffset, c.boundary, &nStart, &nEnd),
                  QString::fromLatin1(c.after))
            << c.nOffset;
    }
}

TEST_F(EditBoxAccessible, ARequestLongerThanTheMaximumGetsItsStart) {
    // A screen reader's request for more than kMaxTextUnits units gets the
    // first kMaxTextUnits of them (one fewer rather than half a character),
    // and the offsets where that answer ends.
    const int kMax = static_cast<int>(CEditBoxAccessible::kMaxTextUnits);
    const std::string kLong(static_cast<std::size_t>(kMax) + 5000, 'a');
    const std::string kTwoLines = kLong + "\r\nshort";
    // The emoji takes two units, at kMax - 1 and kMax, so a cut at kMax would fall between them
    // and the answer must end at kMax - 1.
    const std::string kPairAtTheCut = std::string(static_cast<std::size_t>(kMax) - 1, 'b') +
                                      "\xF0\x9F\x98\x80" + std::string(10, 'c');
    enum class Call { Text, At, Before, After };
    struct Case {
        const char* pszName;
        // Refers to the long strings above, which must therefore outlive the table.
        const std::string& bytes;
        Call call;
        int nFrom; // the start asked for, or the offset
        int nTo;   // the end asked for (-1: the whole length)
        int nStart;
        int nEnd;
    };
    // The end of the long line, where the break of kTwoLines stands. "short" thus runs from
    // nLongEnd + 1 to nLongEnd + 6, and nLongEnd + 2 is an offset inside it.
    const int nLongEnd = kMax + 5000;
    const Case kCases[] = {
        {"the whole text", kLong, Call::Text, 0, -1, 0, kMax},
        {"from inside", kLong, Call::Text, 100, -1, 100, 100 + kMax},
        {"a short end", kLong, Call::Text, nLongEnd - 10, -1, nLongEnd - 10, nLongEnd},
        {"exactly the maximum", kLong, Call::Text, 7, 7 + kMax, 7, 7 + kMax},
        {"a character of two units at the cut", kPairAtTheCut, Call::Text, 0, -1, 0, kMax - 1},
        {"the line at an offset", kTwoLines, Call::At, 42, 0, 0, kMax},
        {"the line before", kTwoLines, Call::Before, nLongEnd + 2, 0, 0, kMax},
        {"the line after", kTwoLines, Call::After, 0, 0, nLongEnd + 1, nLongEnd + 6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        Show(c.bytes);
        // Replacing CR LF is enough for the model here, as no row has a lone CR or LF.
        const QString whole =
            QString::fromUtf8(c.bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        ASSERT_EQ(Text()->characterCount(), whole.size());
        int nStart = c.nFrom;
        int nEnd = c.nTo < 0 ? Text()->characterCount() : c.nTo;
        QString answer;
        switch (c.call) {
        case Call::Text:
            answer = Text()->text(nStart, nEnd);
            // text() hands back no offsets, so the end is worked out from the length of the
            // answer.
            nEnd = nStart + static_cast<int>(answer.size());
            break;
        case Call::At:
            answer = Text()->textAtOffset(c.nFrom, QAccessible::LineBoundary, &nStart, &nEnd);
            break;
        case Call::Before:
            answer = Text()->textBeforeOffset(c.nFrom, QAccessible::LineBoundary, &nStart, &nEnd);
            break;
        case Call::After:
            answer = Text()->textAfterOffset(c.nFrom, QAccessible::LineBoundary, &nStart, &nEnd);
            break;
        }
        EXPECT_EQ(nStart, c.nStart);
        EXPECT_EQ(nEnd, c.nEnd);
        // Compared inside EXPECT_TRUE, so a failure does not print two texts of up to
        // kMaxTextUnits units.
        EXPECT_TRUE(answer == whole.mid(c.nStart, c.nEnd - c.nStart));
    }
}

TEST_F(EditBoxAccessible, TheCaretOffsetFollowsTheKeys) {
    Show("\xC3\xA9t\xC3\xA9\r\n\xF0\x9F\x98\x80 x\r\nend");
    m_box.setFocus();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // -1 leaves the offset after that key unchecked.
        int nOffset;
    };
    // The break is at 3 and the emoji takes 4 and 5, so one Right goes over the break from 3 to 4
    // and the next over the whole emoji from 4 to 6. The last line starts at 9 and the text ends
    // at 12.
    const Step kSteps[] = {
        {Qt::Key_Right, Qt::NoModifier, 1},     {Qt::Key_End, Qt::NoModifier, 3},
        {Qt::Key_Right, Qt::NoModifier, 4},     {Qt::Key_Right, Qt::NoModifier, 6},
        {Qt::Key_Down, Qt::NoModifier, -1},     {Qt::Key_Home, Qt::NoModifier, 9},
        {Qt::Key_End, Qt::ControlModifier, 12}, {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& step : kSteps) {
        QTest::keyClick(&m_box, step.key, step.modifiers);
        if (step.nOffset >= 0) {
            EXPECT_EQ(Text()->cursorPosition(), step.nOffset) << step.key;
        }
    }
    Text()->setCursorPosition(6);
    // The box counts bytes: 5 for the first line's letters, 2 for CR LF and 4 for the emoji put
    // offset 6 at byte 11.
    EXPECT_EQ(m_box.Caret(), 11u);
    EXPECT_EQ(Text()->cursorPosition(), 6);
}

TEST_F(EditBoxAccessible, SelectionsAreInOffsetsBothWays) {
    // The literal is split because a hex escape takes as many hex digits as follow, and 'c' and
    // 'd' are hex digits.
    Show("ab\r\n\xC3\xA9"
         "cd");
    // Offset 5 is before the 'd'. In bytes that is 7, since the CR LF and the accented letter each
    // take one byte more than they take units.
    Text()->setSelection(0, 1, 5);
    EXPECT_EQ(m_box.SelectionStart(), 1u);
    EXPECT_EQ(m_box.SelectionEnd(), 7u);
    EXPECT_EQ(Text()->selectionCount(), 1);
    int nStart = -1;
    int nEnd = -1;
    Text()->selection(0, &nStart, &nEnd);
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 5);
    // The caret sits at the end of the selection that was set, not at its start.
    EXPECT_EQ(Text()->cursorPosition(), 5);
    Text()->removeSelection(0);
    EXPECT_EQ(Text()->selectionCount(), 0);
    EXPECT_FALSE(m_box.HasSelection());
    m_box.SelectAll();
    Text()->selection(0, &nStart, &nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 6);
}

TEST_F(EditBoxAccessible, EditingChangesTheBytesUnlessReadOnly) {
    Show("one\r\ntwo");
    QAccessibleEditableTextInterface* pEdit = Accessible()->editableTextInterface();
    ASSERT_NE(pEdit, nullptr);
    // Offset 5 is before the 'w'. The LF in the inserted text is stored as CR LF, like the box's
    // other breaks.
    pEdit->insertText(5, QStringLiteral("X\nY"));
    EXPECT_EQ(Bytes(), "one\r\ntX\r\nYwo");
    EXPECT_EQ(Whole(), QStringLiteral("one\ntX\nYwo"));
    // Four units are five bytes here: "one" and its CR LF.
    pEdit->deleteText(0, 4);
    EXPECT_EQ(Bytes(), "tX\r\nYwo");
    // Units 3 to 6 are "Ywo". What is left is 't', 'X', the break and the new letter, four units
    // in six bytes.
    pEdit->replaceText(3, 6, QString::fromUtf8("é"));
    EXPECT_EQ(Bytes(), "tX\r\n\xC3\xA9");
    EXPECT_EQ(Text()->characterCount(), 4);

    m_box.SetReadOnly(true);
    EXPECT_TRUE(Accessible()->state().readOnly);
    EXPECT_FALSE(Accessible()->state().editable);
    // With the box read-only, each of the three editing calls must leave the bytes as they were.
    pEdit->insertText(0, QStringLiteral("no"));
    pEdit->deleteText(0, 2);
    pEdit->replaceText(0, 1, QStringLiteral("no"));
    EXPECT_EQ(Bytes(), "tX\r\n\xC3\xA9");
}

TEST_F(EditBoxReports, ManyEditsInOneFrameMakeOneTextEvent) {
    Show("hello\r\nworld");
    ASSERT_EQ(Text()->characterCount(), 11);
    // Waits for the report of the first Show and drops it. Otherwise its caret event would end the
    // next wait early and its text event would be counted.
    ASSERT_TRUE(WaitForReport());
    g_seen.clear();
    // Byte 7 is just after the CR LF, which is offset 6 in the report.
    m_box.SetSelection(7, 7);
    // The event loop does not run between these edits, so they are gathered into one insertion of
    // five units, which takes the caret from 6 to 11.
    for (const char* typed : {"a", "b", "c", "\r\n", "d"})
        m_box.ReplaceSelection(typed);
    ASSERT_TRUE(WaitForReport());
    const std::vector<SeenEvent> text = TextEvents();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].type, QAccessible::TextInserted);
    EXPECT_EQ(text[0].nPosition, 6);
    EXPECT_EQ(text[0].inserted, QStringLiteral("abc\nd"));
    EXPECT_EQ(ReportedCaret(), 11);
    EXPECT_EQ(Text()->cursorPosition(), 11);
}

TEST_F(EditBoxReports, ADeletionAndASelectionAreReported) {
    Show("abcdef");
    ASSERT_TRUE(WaitForReport());
    g_seen.clear();
    m_box.SetSelection(1, 4);
    // Waits for the selection event itself, since a caret event alone would not show that the
    // selection was reported.
    ASSERT_TRUE(PumpUntil(
        [] { return !g_seen.empty() && g_seen.back().type == QAccessible::TextSelectionChanged; }));
    EXPECT_EQ(g_seen.back().nPosition, 4);
    g_seen.clear();
    m_box.DeleteSelection();
    ASSERT_TRUE(WaitForReport());
    const std::vector<SeenEvent> text = TextEvents();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].type, QAccessible::TextRemoved);
    EXPECT_EQ(text[0].nPosition, 1);
    // Checks the length of the removed text and not its characters.
    EXPECT_EQ(text[0].removed.size(), 3);
    EXPECT_EQ(ReportedCaret(), 1);
    // The selection is reported after the text and the caret, so its event is the last one
    // recorded.
    EXPECT_EQ(g_seen.back().type, QAccessible::TextSelectionChanged);
}

TEST_F(EditBoxReports, ALogGrowingAtItsTopIsReportedFromItsNewestLinesOnly) {
    CString strLog("oldest line\r\n");
    m_box.ShowText(strLog);
    ASSERT_TRUE(WaitForReport());
    g_seen.clear();
    // Many refreshes inside one frame, together far more than one event
    // carries.
    std::string front;
    for (int n = 0; n < 500; ++n) {
        const std::string line = "line " + std::to_string(n) + " \xE2\x82\xAC\r\n";
        strLog.Insert0(line);
        front.insert(0, line);
        m_box.ShowText(strLog);
    }
    ASSERT_TRUE(WaitForReport());
    const std::vector<SeenEvent> text = TextEvents();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].type, QAccessible::TextInserted);
    EXPECT_EQ(text[0].nPosition, 0);
    // The event must carry exactly the first kReportedUnits units of the new text, which are the
    // newest lines because each line went in at the top.
    const QString newest = Text()->text(0, static_cast<int>(CEditBoxAccessible::kReportedUnits));
    EXPECT_EQ(text[0].inserted, newest);
    EXPECT_TRUE(newest.startsWith(QString::fromUtf8("line 499 €\nline 498 €\n")));
    const QString whole = Whole();
    // The shortened report does not shorten the text itself, which can still be read down to the
    // oldest line.
    EXPECT_EQ(whole.size(), Text()->characterCount());
    EXPECT_TRUE(whole.endsWith(QStringLiteral("line 0 \u20AC\noldest line\n")));
    EXPECT_EQ(ReportedCaret(), 0);
}

TEST_F(EditBoxReports, ATextPutInPlaceIsReportedAsAnUpdate) {
    Show(std::string(10000, 'a'));
    ASSERT_TRUE(WaitForReport());
    g_seen.clear();
    // The new text shares nothing with the old one, so the report is one update at 0 with both an
    // inserted and a removed part.
    Show("short\r\nnew");
    ASSERT_TRUE(WaitForReport());
    const std::vector<SeenEvent> text = TextEvents();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(text[0].nPosition, 0);
    EXPECT_EQ(text[0].inserted, QStringLiteral("short\nnew"));
    // 10000 units went away, but the event carries no more than kReportedUnits of them. The
    // inserted text is short enough to be reported whole.
    EXPECT_EQ(text[0].removed.size(), static_cast<qsizetype>(CEditBoxAccessible::kReportedUnits));
}
