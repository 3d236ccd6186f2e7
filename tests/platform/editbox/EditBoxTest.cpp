// Editing the multi-line edit box from the keyboard, row by row against a
// plain model of its text: the bytes it holds afterwards and where the
// selection's anchor and the caret are, as byte offsets worked out by hand.

#include "platform/editbox/EditBoxControl.h"
#include "tests/platform/editbox/support/BareEditBox.h"
#include "tests/platform/editbox/support/LineStarts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One thing the user does to the box.
struct Input {
    enum class Kind { Key, Type, Commit, Clipboard };
    Kind kind = Kind::Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* pszText = nullptr; // UTF-8
};

Input Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Input::Kind::Key, key, modifiers, nullptr};
}
// Typed key by key.
Input Type(const char* pszText) {
    return {Input::Kind::Type, Qt::Key_unknown, Qt::NoModifier, pszText};
}
// Composed by an input method and committed.
Input Commit(const char* pszText) {
    return {Input::Kind::Commit, Qt::Key_unknown, Qt::NoModifier, pszText};
}
// Put on the clipboard by another program.
Input OnClipboard(const char* pszText) {
    return {Input::Kind::Clipboard, Qt::Key_unknown, Qt::NoModifier, pszText};
}

constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Types text character by character: ASCII through the test keyboard, other
// characters as key presses that carry them, as a keyboard layout sends them.
void TypeText(CEditBox* pBox, const QString& text) {
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80) {
            QTest::keyClick(pBox, static_cast<char>(cp));
            continue;
        }
        const QString character = QString::fromUcs4(&cp, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(pBox, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(pBox, &release);
    }
}

void Apply(CEditBox* pBox, const Input& input) {
    switch (input.kind) {
    case Input::Kind::Key:
        QTest::keyClick(pBox, input.key, input.modifiers);
        break;
    case Input::Kind::Type:
        TypeText(pBox, QString::fromUtf8(input.pszText));
        break;
    case Input::Kind::Commit: {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(input.pszText));
        QApplication::sendEvent(pBox, &event);
        break;
    }
    case Input::Kind::Clipboard:
        QGuiApplication::clipboard()->setText(QString::fromUtf8(input.pszText));
        break;
    }
}

// The text and the selection, positions as byte offsets.
struct State {
    std::string_view text;
    std::size_t nAnchor;
    std::size_t nCaret;
};

struct EditRow {
    const char* pszName;
    State before; // the selection put in with SetSelection
    std::vector<Input> inputs;
    State after;
    const char* pszClipboard = nullptr; // the clipboard's text afterwards, when checked
};

void PrintTo(const EditRow& row, std::ostream* os) {
    *os << row.pszName;
}

// Line breaks in the texts below: "ab\r\ncd" has "ab" at [0, 2), its break at
// [2, 4) and "cd" at [4, 6). "\u00E9" is 2 bytes, "\u20AC" 3, "\U0001F600" 4.
// clang-format off
const EditRow kRows[] = {
    // Typing.
    {"TypingGoesInAtTheCaret", {"abc", 1, 1}, {Type("XY")}, {"aXYbc", 3, 3}},
    {"TypingIntoAnEmptyBox", {"", 0, 0}, {Type("hello")}, {"hello", 5, 5}},
    {"TypingCharactersBeyondAscii", {"az", 1, 1}, {Type("\u00E9\u20AC")}, {"a\u00E9\u20ACz", 6, 6}},
    {"AComposedCharacterGoesInAsItsBytes", {"az", 1, 1}, {Commit("\u00FC")}, {"a\u00FCz", 3, 3}},
    {"TypingReplacesTheSelection", {"hello", 4, 1}, {Type("i")}, {"hio", 2, 2}},
    {"EnterMakesCrLf", {"ab", 1, 1}, {Press(Qt::Key_Return)}, {"a\r\nb", 3, 3}},
    {"KeypadEnterMakesCrLf", {"ab", 2, 2}, {Press(Qt::Key_Enter)}, {"ab\r\n", 4, 4}},
    {"EnterReplacesTheSelection", {"hello", 1, 4}, {Press(Qt::Key_Return)}, {"h\r\no", 3, 3}},
    // Deleting.
    {"BackspaceDeletesTheCharacterBefore", {"abc", 2, 2}, {Press(Qt::Key_Backspace)}, {"ac", 1, 1}},
    {"BackspaceTakesACrLfPairInOneStep", {"a\r\nb", 3, 3}, {Press(Qt::Key_Backspace)}, {"ab", 1, 1}},
    {"BackspaceTakesATwoByteCharacter", {"a\u00E9z", 3, 3}, {Press(Qt::Key_Backspace)}, {"az", 1, 1}},
    {"BackspaceTakesAFourByteCharacter", {"a\U0001F600z", 5, 5}, {Press(Qt::Key_Backspace)}, {"az", 1, 1}},
    {"DeleteTakesACrLfPairInOneStep", {"a\r\nb", 1, 1}, {Press(Qt::Key_Delete)}, {"ab", 1, 1}},
    {"DeleteTakesAThreeByteCharacter", {"a\u20ACz", 1, 1}, {Press(Qt::Key_Delete)}, {"az", 1, 1}},
    {"NothingToDeleteAtEitherEnd", {"ab", 0, 0},
     {Press(Qt::Key_Backspace), Press(Qt::Key_End, kCtrl), Press(Qt::Key_Delete)}, {"ab", 2, 2}},
    {"BackspaceDeletesTheSelection", {"abcdef", 1, 4}, {Press(Qt::Key_Backspace)}, {"aef", 1, 1}},
    {"DeleteDeletesTheSelection", {"abcdef", 4, 1}, {Press(Qt::Key_Delete)}, {"aef", 1, 1}},
    {"CtrlBackspaceDeletesToTheWordStart", {"one two", 7, 7}, {Press(Qt::Key_Backspace, kCtrl)}, {"one ", 4, 4}},
    {"CtrlDeleteDeletesToTheNextWord", {"one two", 0, 0}, {Press(Qt::Key_Delete, kCtrl)}, {"two", 0, 0}},
    {"ALoneLineFeedIsOneStep", {"a\nb", 2, 2}, {Press(Qt::Key_Backspace)}, {"ab", 1, 1}},
    {"ALoneCarriageReturnIsOneStep", {"a\rb", 1, 1}, {Press(Qt::Key_Delete)}, {"ab", 1, 1}},
    // Undo takes back a run of erasing keys at once, typing apart.
    {"BackspacesInARowAreUndoneAsOne", {"hello", 5, 5},
     {Press(Qt::Key_Backspace), Press(Qt::Key_Backspace), Press(Qt::Key_Backspace), Press(Qt::Key_Z, kCtrl)},
     {"hello", 2, 5}},
    {"BackspaceThenDeleteAroundTheCaretAreUndoneAsOne", {"abcdef", 3, 3},
     {Press(Qt::Key_Backspace), Press(Qt::Key_Delete), Press(Qt::Key_Z, kCtrl)}, {"abcdef", 2, 4}},
    {"BackspaceAfterTypingIsAStepOfItsOwn", {"ab", 2, 2},
     {Type("cd"), Press(Qt::Key_Backspace), Press(Qt::Key_Z, kCtrl)}, {"abcd", 3, 4}},
    // Positions put in land on character boundaries.
    {"APositionInsideACharacterGoesToItsStart", {"a\u00E9z", 2, 2}, {}, {"a\u00E9z", 1, 1}},
    {"APositionInsideALineBreakGoesToItsStart", {"a\r\nb", 2, 2}, {}, {"a\r\nb", 1, 1}},
    // Arrows.
    {"RightStepsOverACrLfPair", {"ab\r\ncd", 2, 2}, {Press(Qt::Key_Right)}, {"ab\r\ncd", 4, 4}},
    {"LeftStepsOverACrLfPair", {"ab\r\ncd", 4, 4}, {Press(Qt::Key_Left)}, {"ab\r\ncd", 2, 2}},
    {"RightStepsOverAFourByteCharacter", {"a\U0001F600z", 1, 1}, {Press(Qt::Key_Right)}, {"a\U0001F600z", 5, 5}},
    {"LeftStepsOverAFourByteCharacter", {"a\U0001F600z", 5, 5}, {Press(Qt::Key_Left)}, {"a\U0001F600z", 1, 1}},
    {"RightEndsASelectionAtItsEnd", {"abcdef", 1, 4}, {Press(Qt::Key_Right)}, {"abcdef", 4, 4}},
    {"LeftEndsASelectionAtItsStart", {"abcdef", 1, 4}, {Press(Qt::Key_Left)}, {"abcdef", 1, 1}},
    {"RightEndsABackwardSelectionAtItsEnd", {"abcdef", 4, 1}, {Press(Qt::Key_Right)}, {"abcdef", 4, 4}},
    {"ShiftArrowsSelect", {"abc", 1, 1},
     {Press(Qt::Key_Right, kShift), Press(Qt::Key_Right, kShift), Press(Qt::Key_Left, kShift)}, {"abc", 1, 2}},
    {"ShiftLeftSelectsALineBreak", {"a\r\nb", 3, 3}, {Press(Qt::Key_Left, kShift)}, {"a\r\nb", 3, 1}},
    // Home and End: the caret's line.
    {"HomeGoesToTheLineStart", {"ab\r\ncdef\r\ngh", 5, 5}, {Press(Qt::Key_Home)}, {"ab\r\ncdef\r\ngh", 4, 4}},
    {"EndGoesToTheLineEnd", {"ab\r\ncdef\r\ngh", 5, 5}, {Press(Qt::Key_End)}, {"ab\r\ncdef\r\ngh", 8, 8}},
    {"EndOnTheLastLine", {"ab\r\ncdef\r\ngh", 10, 10}, {Press(Qt::Key_End)}, {"ab\r\ncdef\r\ngh", 12, 12}},
    {"ShiftHomeSelectsToTheLineStart", {"ab\r\ncdef\r\ngh", 6, 6}, {Press(Qt::Key_Home, kShift)}, {"ab\r\ncdef\r\ngh", 6, 4}},
    {"ShiftEndSelectsToTheLineEnd", {"ab\r\ncdef\r\ngh", 5, 5}, {Press(Qt::Key_End, kShift)}, {"ab\r\ncdef\r\ngh", 5, 8}},
    // Words: forward past the word and the spaces after it, back to a word's start.
    {"CtrlRightGoesToTheNextWord", {"one two  three", 0, 0}, {Press(Qt::Key_Right, kCtrl)}, {"one two  three", 4, 4}},
    {"CtrlRightTwiceSkipsBothSpaces", {"one two  three", 0, 0},
     {Press(Qt::Key_Right, kCtrl), Press(Qt::Key_Right, kCtrl)}, {"one two  three", 9, 9}},
    {"CtrlRightFromTheLastWordGoesToTheEnd", {"one two  three", 9, 9}, {Press(Qt::Key_Right, kCtrl)}, {"one two  three", 14, 14}},
    {"CtrlLeftGoesToTheWordStart", {"one two  three", 14, 14}, {Press(Qt::Key_Left, kCtrl)}, {"one two  three", 9, 9}},
    {"CtrlLeftSkipsSpacesBackToTheWordBefore", {"one two  three", 9, 9}, {Press(Qt::Key_Left, kCtrl)}, {"one two  three", 4, 4}},
    {"CtrlRightStopsAtPunctuation", {"foo.bar", 0, 0},
     {Press(Qt::Key_Right, kCtrl), Press(Qt::Key_Right, kCtrl)}, {"foo.bar", 4, 4}},
    {"CtrlRightAtALineEndGoesToTheNextLine", {"ab\r\ncd", 2, 2}, {Press(Qt::Key_Right, kCtrl)}, {"ab\r\ncd", 4, 4}},
    {"CtrlLeftAtALineStartGoesToThePreviousLine", {"ab\r\ncd", 4, 4}, {Press(Qt::Key_Left, kCtrl)}, {"ab\r\ncd", 2, 2}},
    {"CtrlShiftRightSelectsAWord", {"one two", 0, 0}, {Press(Qt::Key_Right, kCtrlShift)}, {"one two", 0, 4}},
    {"CtrlShiftLeftSelectsAWord", {"one two", 7, 7}, {Press(Qt::Key_Left, kCtrlShift)}, {"one two", 7, 4}},
    // Up and Down keep the column the caret came from ("abcdef", "ab" and
    // "abcdef" start at 0, 8 and 12).
    {"DownToAShorterLineGoesToItsEnd", {"abcdef\r\nab\r\nabcdef", 4, 4}, {Press(Qt::Key_Down)}, {"abcdef\r\nab\r\nabcdef", 10, 10}},
    {"DownTwiceKeepsTheColumn", {"abcdef\r\nab\r\nabcdef", 4, 4},
     {Press(Qt::Key_Down), Press(Qt::Key_Down)}, {"abcdef\r\nab\r\nabcdef", 16, 16}},
    {"UpTwiceKeepsTheColumn", {"abcdef\r\nab\r\nabcdef", 16, 16},
     {Press(Qt::Key_Up), Press(Qt::Key_Up)}, {"abcdef\r\nab\r\nabcdef", 4, 4}},
    {"UpOnTheFirstLineGoesToItsStart", {"abc\r\nde", 2, 2}, {Press(Qt::Key_Up)}, {"abc\r\nde", 0, 0}},
    {"DownOnTheLastLineGoesToItsEnd", {"abc\r\nde", 6, 6}, {Press(Qt::Key_Down)}, {"abc\r\nde", 7, 7}},
    {"ShiftDownSelectsALine", {"abc\r\ndef", 1, 1}, {Press(Qt::Key_Down, kShift)}, {"abc\r\ndef", 1, 6}},
    {"ShiftUpSelectsALine", {"abc\r\ndef", 6, 6}, {Press(Qt::Key_Up, kShift)}, {"abc\r\ndef", 6, 1}},
    // Page Up and Down in a text shorter than a page: to the last and the
    // first line, in the same column.
    {"PageDownGoesToTheLastLine", {"abc\r\nabc\r\nabc", 1, 1}, {Press(Qt::Key_PageDown)}, {"abc\r\nabc\r\nabc", 11, 11}},
    {"PageUpGoesToTheFirstLine", {"abc\r\nabc\r\nabc", 11, 11}, {Press(Qt::Key_PageUp)}, {"abc\r\nabc\r\nabc", 1, 1}},
    {"ShiftPageDownSelects", {"abc\r\nabc\r\nabc", 1, 1}, {Press(Qt::Key_PageDown, kShift)}, {"abc\r\nabc\r\nabc", 1, 11}},
    {"ShiftPageUpSelects", {"abc\r\nabc\r\nabc", 11, 11}, {Press(Qt::Key_PageUp, kShift)}, {"abc\r\nabc\r\nabc", 11, 1}},
    // The whole text.
    {"CtrlEndGoesToTheEnd", {"ab\r\ncd", 1, 1}, {Press(Qt::Key_End, kCtrl)}, {"ab\r\ncd", 6, 6}},
    {"CtrlHomeGoesToTheStart", {"ab\r\ncd", 5, 5}, {Press(Qt::Key_Home, kCtrl)}, {"ab\r\ncd", 0, 0}},
    {"CtrlShiftEndSelectsToTheEnd", {"ab\r\ncd", 1, 1}, {Press(Qt::Key_End, kCtrlShift)}, {"ab\r\ncd", 1, 6}},
    {"CtrlShiftHomeSelectsToTheStart", {"ab\r\ncd", 5, 5}, {Press(Qt::Key_Home, kCtrlShift)}, {"ab\r\ncd", 5, 0}},
    {"CtrlASelectsAll", {"ab\r\ncd", 1, 1}, {Press(Qt::Key_A, kCtrl)}, {"ab\r\ncd", 0, 6}},
    // The clipboard holds "\n" line breaks; pasted, they become CR LF.
    {"CopyGivesLineFeeds", {"ab\r\ncd", 1, 5}, {Press(Qt::Key_C, kCtrl)}, {"ab\r\ncd", 1, 5}, "b\nc"},
    {"CutTakesTheSelectionOut", {"ab\r\ncd", 1, 5}, {Press(Qt::Key_X, kCtrl)}, {"ad", 1, 1}, "b\nc"},
    {"PasteMakesCrLf", {"xy", 1, 1}, {OnClipboard("a\nb"), Press(Qt::Key_V, kCtrl)}, {"xa\r\nby", 5, 5}},
    {"PasteReplacesTheSelection", {"hello", 1, 4}, {OnClipboard("E"), Press(Qt::Key_V, kCtrl)}, {"hEo", 2, 2}},
    {"CutThenPasteElsewhere", {"one two", 0, 4},
     {Press(Qt::Key_X, kCtrl), Press(Qt::Key_End), Press(Qt::Key_V, kCtrl)}, {"twoone ", 7, 7}, "one "},
    // Bytes that are not UTF-8 stay as they are; each is a character of its own.
    {"TypingAfterAnInvalidByte", {"a\xFFz", 3, 3}, {Type("c")}, {"a\xFFzc", 4, 4}},
    {"TypingBeforeAnInvalidByte", {"a\xFFz", 1, 1}, {Type("x")}, {"ax\xFFz", 2, 2}},
    {"BackspaceTakesOneInvalidByte", {"a\xFFz", 2, 2}, {Press(Qt::Key_Backspace)}, {"az", 1, 1}},
    {"ACutShortSequenceIsSteppedByteByByte", {"a\xC3z", 1, 1},
     {Press(Qt::Key_Right), Press(Qt::Key_Right)}, {"a\xC3z", 3, 3}},
    {"DeleteTakesACutShortSequence", {"a\xC3z", 1, 1}, {Press(Qt::Key_Delete)}, {"az", 1, 1}},
    {"LoneContinuationBytesAreOneStepEach", {"\x80\x80", 0, 0}, {Press(Qt::Key_Right)}, {"\x80\x80", 1, 1}},
    {"TypingBetweenLeadBytes", {"\xC3\xC3", 1, 1}, {Type("\u00E9")}, {"\xC3\xC3\xA9\xC3", 3, 3}},
};
// clang-format on

class EditBoxKeys : public testing::TestWithParam<EditRow> {};

TEST_P(EditBoxKeys, EditAsTheModelSays) {
    const EditRow& row = GetParam();
    CBareEditBox bare(row.before.text);
    CEditBox* pBox = bare.Box();
    pBox->SetSelection(row.before.nAnchor, row.before.nCaret);
    for (const Input& input : row.inputs)
        Apply(pBox, input);

    EXPECT_EQ(bare.Bytes(), row.after.text);
    EXPECT_EQ(pBox->Text().LineCount(), LineStartsOf(row.after.text).size());
    EXPECT_EQ(pBox->Anchor(), row.after.nAnchor);
    EXPECT_EQ(pBox->Caret(), row.after.nCaret);
    if (row.pszClipboard) {
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.pszClipboard);
    }
    // Read back into the string it was shown from.
    pBox->WriteTextTo(bare.String());
    EXPECT_EQ(bare.String().View(), row.after.text);
    EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
}

INSTANTIATE_TEST_SUITE_P(Rows, EditBoxKeys, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<EditRow>& info) {
                             return std::string(info.param.pszName);
                         });

// Fault: every ASCII character of a line was laid out and drawn as U+FFFD,
// so the box showed a row of replacement characters and found no words.
TEST(EditBoxShownLine, IsTheLinesCharacters) {
    const struct {
        const char* pszBytes;
        std::size_t nCaret;
        const char* pszShown; // UTF-8
    } rows[] = {{"hello world", 0, "hello world"},
                {"first\r\nsecond line", 9, "second line"},
                {"caf\xC3\xA9 \xE2\x82\xAC", 0, "caf\u00E9 \u20AC"},
                {"a\xFFz\x80", 0, "a\uFFFDz\uFFFD"},
                {"tab\there", 0, "tab\there"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszBytes);
        CBareEditBox bare(row.pszBytes);
        CEditBox* pBox = bare.Box();
        pBox->SetSelection(row.nCaret, row.nCaret);
        // What an input method reads as the caret's line is the laid out line.
        const QWidget* pWidget = pBox;
        EXPECT_EQ(pWidget->inputMethodQuery(Qt::ImSurroundingText).toString().toStdString(),
                  row.pszShown);
    }
}

// A text of many lines "lineNN\r\n", each of 8 bytes.
std::string NumberedLines(int nCount) {
    std::string text;
    for (int i = 0; i < nCount; ++i)
        text += "line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
    return text;
}

TEST(EditBoxPages, PageDownAndUpMoveByTheLinesOnScreenInTheSameColumn) {
    CBareEditBox bare(NumberedLines(90));
    CEditBox* pBox = bare.Box();
    const auto nPage = static_cast<std::size_t>(pBox->verticalScrollBar()->pageStep());
    ASSERT_GT(nPage, 1u);
    ASSERT_LT(3 * nPage, 90u);
    pBox->SetSelection(2, 2);
    QTest::keyClick(pBox, Qt::Key_PageDown);
    EXPECT_EQ(pBox->Caret(), 8 * nPage + 2);
    QTest::keyClick(pBox, Qt::Key_PageDown);
    EXPECT_EQ(pBox->Caret(), 8 * 2 * nPage + 2);
    QTest::keyClick(pBox, Qt::Key_PageUp, kShift);
    EXPECT_EQ(pBox->Anchor(), 8 * 2 * nPage + 2);
    EXPECT_EQ(pBox->Caret(), 8 * nPage + 2);
    // The caret's line is on screen.
    EXPECT_TRUE(pBox->viewport()->rect().contains(pBox->CaretRect(pBox->Caret()).center()));
}

TEST(EditBoxLongLine, AMegabyteWithoutALineBreakShowsAndEdits) {
    const std::size_t nLength = std::size_t{1} << 20;
    std::string model(nLength, 'x');
    CBareEditBox bare(model);
    CEditBox* pBox = bare.Box();
    pBox->viewport()->repaint();

    QTest::keyClick(pBox, Qt::Key_End);
    EXPECT_EQ(pBox->Caret(), nLength);
    QTest::keyClicks(pBox, QStringLiteral("yz"));
    model += "yz";
    pBox->viewport()->repaint();
    QTest::keyClick(pBox, Qt::Key_Home);
    EXPECT_EQ(pBox->Caret(), 0u);
    QTest::keyClicks(pBox, QStringLiteral("a"));
    model.insert(0, "a");
    QTest::keyClick(pBox, Qt::Key_End, kShift);
    EXPECT_EQ(pBox->Anchor(), 1u);
    EXPECT_EQ(pBox->Caret(), model.size());
    QTest::keyClick(pBox, Qt::Key_End, kCtrl);
    QTest::keyClick(pBox, Qt::Key_Backspace);
    model.pop_back();
    EXPECT_TRUE(bare.Bytes() == model);
    EXPECT_EQ(pBox->Caret(), model.size());
    pBox->WriteTextTo(bare.String());
    EXPECT_TRUE(bare.String().View() == model);
}

} // namespace

TEST(EditBoxHistories, AreDroppedInEveryBoxWithWhatTheyKept) {
    // Both boxes have a step: one to undo, one to redo.
    CBareEditBox first("first box");
    CBareEditBox second("second box");
    first.Box()->SetSelection(0, 6);
    first.Box()->DeleteSelection();
    second.Box()->SetSelection(0, 7);
    second.Box()->DeleteSelection();
    second.Box()->Undo();
    EXPECT_GE(wirelet::DropEditBoxHistories(), std::uint64_t{6 + 7});
    first.Box()->Undo();
    second.Box()->Redo();
    EXPECT_EQ(first.Bytes(), "box");
    EXPECT_EQ(second.Bytes(), "second box");
    EXPECT_EQ(wirelet::DropEditBoxHistories(), 0u);
}
