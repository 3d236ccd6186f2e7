// Undo and redo of the edit text: tables of edits, each followed by the text
// it should then hold (the plain model), and the history's own bookkeeping.

#include "model/EditText.h"
#include "platform/text/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Type and Erase reach the edit text with an edit kind of their own, so a run of them can merge
// into one undo step. Replace and both halves of CutAndPaste go in without one, and the tables
// expect a step from each.
enum class Do {
    // Typed bytes in place of [nFrom, nTo).
    Type,
    // A pause in the typing: what is typed next is a step of its own.
    Pause,
    // [nFrom, nTo) erased by a key (Backspace, Delete).
    Erase,
    // A paste, a delete or a replace of a selection: bytes in place of [nFrom, nTo).
    Replace,
    // A cut of [nFrom, nTo), pasted at nAt (a position in the text after the cut).
    CutAndPaste,
    // With nothing left to undo or redo, these two leave the text as it is, and a row may ask for
    // that on purpose.
    Undo,
    Redo,
    // Bytes put in front of the log, shown in front of the text as the user has it.
    Arrive,
};

struct Op {
    Do what;
    // Byte positions in the text as it stands just before the step, not in the log the row began
    // with. Equal values make the step a pure insertion.
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
    // For CutAndPaste this holds the paste position in decimal digits. Erase, Pause, Undo and Redo
    // ignore it.
    const char* pszBytes = "";
    // The text after the step.
    const char* pszText = "";
};

struct Row {
    const char* pszName;
    const char* pszLog;
    std::vector<Op> ops;
};

// Where keys merge, the rows fix the limits. After "hi yo" the first undo takes "yo" and the
// second "hi ", so a space ends the word before it. Erasing [5, 6) twice and then [4, 5) and [3,
// 4) is one step, because each erasure touches the gap left by the last. Arrived bytes shift
// recorded steps: the "x" typed at 6 lies at 12 once the six bytes of "more\r\n" are in front, and
// undo must remove it there.
const Row kRows[] = {
    {"typing is undone a word at a time",
     "",
     {{Do::Type, 0, 0, "h", "h"},
      {Do::Type, 1, 1, "i", "hi"},
      {Do::Type, 2, 2, " ", "hi "},
      {Do::Type, 3, 3, "y", "hi y"},
      {Do::Type, 4, 4, "o", "hi yo"},
      {Do::Undo, 0, 0, "", "hi "},
      {Do::Undo, 0, 0, "", ""},
      {Do::Redo, 0, 0, "", "hi "},
      {Do::Redo, 0, 0, "", "hi yo"}}},
    {"a pause or a caret moved elsewhere starts a step",
     "ab",
     {{Do::Type, 2, 2, "c", "abc"},
      {Do::Pause},
      {Do::Type, 3, 3, "d", "abcd"},
      {Do::Type, 0, 0, "x", "xabcd"},
      {Do::Undo, 0, 0, "", "abcd"},
      {Do::Undo, 0, 0, "", "abc"},
      {Do::Undo, 0, 0, "", "ab"}}},
    {"typing over a selection and on is one step",
     "one two",
     {{Do::Type, 4, 7, "t", "one t"},
      {Do::Type, 5, 5, "en", "one ten"},
      {Do::Undo, 0, 0, "", "one two"},
      {Do::Redo, 0, 0, "", "one ten"}}},
    {"a paste, a delete and a replace are a step each",
     "hello world",
     {{Do::Replace, 5, 5, ",", "hello, world"},
      {Do::Replace, 0, 1, "", "ello, world"},
      {Do::Replace, 6, 11, "there", "ello, there"},
      {Do::Undo, 0, 0, "", "ello, world"},
      {Do::Undo, 0, 0, "", "hello, world"},
      {Do::Undo, 0, 0, "", "hello world"},
      {Do::Undo, 0, 0, "", "hello world"}}},
    {"a cut and its paste",
     "one\r\ntwo\r\n",
     {{Do::CutAndPaste, 0, 5, "5", "two\r\none\r\n"},
      {Do::Undo, 0, 0, "", "two\r\n"},
      {Do::Undo, 0, 0, "", "one\r\ntwo\r\n"},
      {Do::Redo, 0, 0, "", "two\r\n"},
      {Do::Redo, 0, 0, "", "two\r\none\r\n"}}},
    {"steps move with bytes put in front and never undo them",
     "log\r\n",
     {{Do::Replace, 0, 5, "", ""},
      {Do::Arrive, 0, 0, "read\r\n", "read\r\n"},
      {Do::Type, 6, 6, "x", "read\r\nx"},
      {Do::Arrive, 0, 0, "more\r\n", "more\r\nread\r\nx"},
      {Do::Undo, 0, 0, "", "more\r\nread\r\n"},
      {Do::Undo, 0, 0, "", "more\r\nread\r\nlog\r\n"},
      {Do::Undo, 0, 0, "", "more\r\nread\r\nlog\r\n"},
      {Do::Redo, 0, 0, "", "more\r\nread\r\n"},
      {Do::Arrive, 0, 0, "last\r\n", "last\r\nmore\r\nread\r\n"},
      {Do::Redo, 0, 0, "", "last\r\nmore\r\nread\r\nx"}}},
    {"backspaces and deletes that go on from each other are one step",
     "hello world",
     {{Do::Erase, 5, 6, "", "helloworld"},
      {Do::Erase, 5, 6, "", "helloorld"},
      {Do::Erase, 4, 5, "", "hellorld"},
      {Do::Erase, 3, 4, "", "helorld"},
      {Do::Undo, 0, 0, "", "hello world"},
      {Do::Redo, 0, 0, "", "helorld"},
      {Do::Undo, 0, 0, "", "hello world"}}},
    {"erasing elsewhere, after a pause, typing or an undo is a step of its own",
     "abcdef",
     {{Do::Erase, 5, 6, "", "abcde"},
      {Do::Erase, 0, 1, "", "bcde"},
      {Do::Pause},
      {Do::Erase, 0, 1, "", "cde"},
      {Do::Type, 0, 0, "x", "xcde"},
      {Do::Erase, 0, 1, "", "cde"},
      {Do::Undo, 0, 0, "", "xcde"},
      {Do::Erase, 0, 1, "", "cde"},
      {Do::Undo, 0, 0, "", "xcde"},
      {Do::Undo, 0, 0, "", "cde"},
      {Do::Undo, 0, 0, "", "bcde"},
      {Do::Undo, 0, 0, "", "abcde"},
      {Do::Undo, 0, 0, "", "abcdef"}}},
    {"erasing goes on across bytes put in front",
     "ab\r\n",
     {{Do::Erase, 1, 2, "", "a\r\n"},
      {Do::Arrive, 0, 0, "read\r\n", "read\r\na\r\n"},
      {Do::Erase, 6, 7, "", "read\r\n\r\n"},
      {Do::Undo, 0, 0, "", "read\r\nab\r\n"}}},
    {"a new edit drops the steps redo would take",
     "abc",
     {{Do::Replace, 0, 1, "", "bc"},
      {Do::Replace, 0, 1, "", "c"},
      {Do::Undo, 0, 0, "", "bc"},
      {Do::Replace, 2, 2, "!", "bc!"},
      {Do::Redo, 0, 0, "", "bc!"},
      {Do::Undo, 0, 0, "", "bc"},
      {Do::Undo, 0, 0, "", "abc"}}},
};

// Takes the log as well as the edit text because an arrival changes the log first. An ASSERT in
// here leaves only this function, so the caller still goes on to compare the text.
void RunOp(const Op& op, CEditText& edit, CString& strLog) {
    switch (op.what) {
    case Do::Type:
        edit.Replace(op.nFrom, op.nTo, op.pszBytes, CEditText::EditKind::Typing);
        break;
    case Do::Erase:
        edit.Replace(op.nFrom, op.nTo, "", CEditText::EditKind::Erasing);
        break;
    case Do::Pause:
        edit.CloseKeyStep();
        break;
    case Do::Replace:
        edit.Replace(op.nFrom, op.nTo, op.pszBytes);
        break;
    case Do::CutAndPaste: {
        // The clip has to be taken before the erasure, while [nFrom, nTo) still holds the bytes.
        // Cutting [0, 5) of "one\r\ntwo\r\n" leaves "two\r\n", and pasting at 5 gives
        // "two\r\none\r\n". These are two edits, so it takes two undos to get back.
        const CTextClip clip = edit.Copy(op.nFrom, op.nTo);
        edit.Replace(op.nFrom, op.nTo, "");
        const std::size_t nAt = std::stoul(op.pszBytes);
        edit.Replace(nAt, nAt, clip);
        break;
    }
    case Do::Undo:
        // Rows undo once more than there are steps to show that the text then stays put, so an
        // empty history is a normal case here.
        if (edit.CanUndo())
            edit.Undo();
        break;
    case Do::Redo:
        if (edit.CanRedo())
            edit.Redo();
        break;
    case Do::Arrive:
        // The log must already hold the new bytes when ShowGrown is called, since the edit text
        // takes them from it and keeps the user's edits behind them.
        strLog.Insert0(op.pszBytes);
        ASSERT_TRUE(edit.ShowGrown(strLog));
        break;
    }
}

} // namespace

// Each row starts with a fresh log and edit text, so no history carries over. Within a row the
// steps build on each other, and a wrong text therefore ends the test at once.
TEST(EditHistory, UndoAndRedoGiveTheTextsOfAPlainModel) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        CString strLog(row.pszLog);
        CEditText edit;
        edit.Show(strLog);
        for (std::size_t i = 0; i < row.ops.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Op& op = row.ops[i];
            RunOp(op, edit, strLog);
            // A pause changes no text and its table entry gives none, so the default empty string
            // would fail the comparison.
            if (op.what != Do::Pause) {
                ASSERT_EQ(edit.Bytes(0, edit.Length()), op.pszText);
            }
        }
    }
}

// History survives a refresh when the string shown is the one just written back, with or without
// more bytes in front. It ends when the shown text does not contain the edit.
TEST(EditHistory, ARefreshWithAnotherTextEndsTheHistoryAndAReadBackDoesNot) {
    const struct {
        const char* pszName;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*refresh)(CEditText&, CString&);
        bool bKept;
    } rows[] = {
        {"read back", [](CEditText& edit, CString& str) { edit.WriteTo(str); }, true},
        {"read back and shown again",
         [](CEditText& edit, CString& str) {
             // Writing back first makes the string hold the edited text, so the Show that follows
             // brings nothing new and the steps still fit.
             edit.WriteTo(str);
             edit.Show(str);
         },
         true},
        {"read back, then shown with a line in front",
         [](CEditText& edit, CString& str) {
             edit.WriteTo(str);
             str.Insert0("line\r\n");
             edit.Show(str);
         },
         true},
        {"shown again unread: the edit is replaced",
         [](CEditText& edit, CString& str) { edit.Show(str); }, false},
        {"read back, then another text shown",
         [](CEditText& edit, CString& str) {
             edit.WriteTo(str);
             str = CString("other");
             edit.Show(str);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CString strText("send this");
        CEditText edit;
        edit.Show(strText);
        // Gives "keep this", one step whose undo must bring back "send".
        edit.Replace(0, 4, "keep");
        row.refresh(edit, strText);
        EXPECT_EQ(edit.CanUndo(), row.bKept);
        if (!row.bKept)
            continue;
        const std::string before = edit.Bytes(0, edit.Length());
        edit.Undo();
        // "keep this" and "send this" are both 9 bytes, so cutting 9 from the end leaves just what
        // the refresh put in front. For "line\r\nkeep this" that is the 6 bytes of "line\r\n", and
        // undo must give "line\r\nsend this". In the other kept rows the front is empty.
        EXPECT_EQ(edit.Bytes(0, edit.Length()), before.substr(0, before.size() - 9) + "send this");
    }
}

TEST(EditHistory, AStepKeepsTheLogsPiecesNotACopy) {
    // Four mebibytes of log, deleted whole: the step keeps the log's own
    // bytes (shared), so the history counts the bytes it could keep alive
    // and undo puts the unedited log back.
    CString strLog(std::string(4 << 20, 'x'));
    CEditText edit;
    edit.Show(strLog);
    edit.Replace(0, edit.Length(), "");
    // A lower bound, so the history may count more than the 4194304 log bytes it holds.
    EXPECT_GE(edit.HistoryBytes(), std::size_t{4} << 20);
    edit.Undo();
    // Equal bytes would not be enough here: the text must count as unedited and as the one shown
    // from this very string.
    EXPECT_FALSE(edit.IsEdited());
    EXPECT_TRUE(edit.IsShownIn(strLog));
    // The undo above left a step to redo, so this also checks that forgetting drops the redo side
    // and brings the byte count back to zero.
    edit.ForgetHistory();
    EXPECT_FALSE(edit.CanRedo());
    EXPECT_EQ(edit.HistoryBytes(), 0u);
}
