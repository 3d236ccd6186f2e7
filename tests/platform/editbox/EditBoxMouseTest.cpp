// The multi-line edit box under the mouse: clicks put the caret at the
// character clicked, Shift extends, a double-click takes a word, a drag
// selects (scrolling when it leaves the box), and the context menu offers
// undo and redo, the editing commands, and Save As.

#include "tests/platform/editbox/support/BareEditBox.h"
#include "tests/support/Pump.h"
#include "view/EditBoxSave.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// "hello world" at [0, 11), its break, "second line" at [13, 24).
constexpr const char* kTwoLines = "hello world\r\nsecond line";

// A point on the character that starts at nPos (or at the end of a line).
QPoint PointAt(const CEditBox* pBox, std::size_t nPos) {
    const QRect caret = pBox->CaretRect(nPos);
    // One pixel right of the caret's left edge puts the point inside the character after nPos
    // rather than on the boundary with the one before it, and the vertical centre keeps it within
    // that line.
    return {caret.left() + 1, caret.center().y()};
}

// Sends one left-button mouse event straight to the viewport, whose coordinates point is in; the
// box has handled it by the time this returns. buttons is the state after the event, so a press or
// a dragging move passes LeftButton and a release passes NoButton.
void SendMouse(CEditBox* pBox, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* pViewport = pBox->viewport();
    // Qt's move events name no button of their own, since none changed; a button held during the
    // move shows in buttons instead.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, pViewport->mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(pViewport, &event);
}

void Click(CEditBox* pBox, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(pBox, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    SendMouse(pBox, QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

TEST(EditBoxMouse, AClickPutsTheCaretAtTheCharacterClicked) {
    const struct {
        const char* pszName;
        std::size_t nClicked;
    } rows[] = {{"first line", 7}, {"second line", 16}, {"line start", 13}, {"text end", 24}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        // Starting from a selection shows that a plain click drops it: anchor and caret must both
        // end at the clicked position.
        pBox->SetSelection(1, 3);
        Click(pBox, PointAt(pBox, row.nClicked));
        EXPECT_EQ(pBox->Anchor(), row.nClicked);
        EXPECT_EQ(pBox->Caret(), row.nClicked);
    }
}

TEST(EditBoxMouse, AClickPastALinesEndOrBelowTheTextGoesToThatLinesEnd) {
    CBareEditBox bare(kTwoLines);
    CEditBox* pBox = bare.Box();
    // Two pixels short of the right edge is still inside the viewport but well past the text of
    // either line.
    const int nRight = pBox->viewport()->width() - 2;
    Click(pBox, QPoint(nRight, PointAt(pBox, 0).y()));
    // The end of the first line is 11, before its CR LF; 13 would already be the start of the
    // second line.
    EXPECT_EQ(pBox->Caret(), 11u);
    Click(pBox, QPoint(nRight, pBox->viewport()->height() - 2));
    EXPECT_EQ(pBox->Caret(), 24u);
}

TEST(EditBoxMouse, ShiftClickExtendsTheSelectionFromItsAnchor) {
    CBareEditBox bare(kTwoLines);
    CEditBox* pBox = bare.Box();
    Click(pBox, PointAt(pBox, 2));
    Click(pBox, PointAt(pBox, 16), Qt::ShiftModifier);
    EXPECT_EQ(pBox->Anchor(), 2u);
    EXPECT_EQ(pBox->Caret(), 16u);
    // The second Shift+click lands on the other side of the anchor, so the selection flips from
    // [2, 16) to [0, 2) with the caret in front, while the anchor stays at 2.
    Click(pBox, PointAt(pBox, 0), Qt::ShiftModifier);
    EXPECT_EQ(pBox->Anchor(), 2u);
    EXPECT_EQ(pBox->Caret(), 0u);
}

TEST(EditBoxMouse, ADoubleClickSelectsTheWord) {
    // The words are "hello" [0, 5), "world" [6, 11), "second" [13, 19) and "line" [20, 24). Rows 8
    // and 15 click inside a word, rows 0 and 20 on its first character; the space or line break
    // next to a word must stay out of the selection.
    const struct {
        std::size_t nClicked;
        std::size_t nFrom;
        std::size_t nTo;
    } rows[] = {{8, 6, 11}, {0, 0, 5}, {20, 20, 24}, {15, 13, 19}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nClicked);
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        const QPoint point = PointAt(pBox, row.nClicked);
        // Qt delivers a double-click as press, release, double-click, release, so an ordinary
        // click has to come first, and it leaves the caret on the word.
        Click(pBox, point);
        SendMouse(pBox, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
        SendMouse(pBox, QEvent::MouseButtonRelease, point, Qt::NoButton);
        EXPECT_EQ(pBox->SelectionStart(), row.nFrom);
        EXPECT_EQ(pBox->SelectionEnd(), row.nTo);
    }
}

TEST(EditBoxMouse, ADragSelectsFromWhereItStarted) {
    // A drag forward over the line break, one backward over it, and one within the first line. The
    // backward one must keep its anchor at 20 with the caret at 3, which is why anchor and caret
    // are checked rather than start and end.
    const struct {
        std::size_t nFrom;
        std::size_t nTo;
    } rows[] = {{1, 16}, {20, 3}, {4, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.nFrom) + " to " + std::to_string(row.nTo));
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        SendMouse(pBox, QEvent::MouseButtonPress, PointAt(pBox, row.nFrom), Qt::LeftButton);
        // A stop halfway, at 8, 11 and 6 for the three rows, makes the selection follow more than
        // one move; the last position has to win.
        SendMouse(pBox, QEvent::MouseMove, PointAt(pBox, (row.nFrom + row.nTo) / 2),
                  Qt::LeftButton);
        SendMouse(pBox, QEvent::MouseMove, PointAt(pBox, row.nTo), Qt::LeftButton);
        SendMouse(pBox, QEvent::MouseButtonRelease, PointAt(pBox, row.nTo), Qt::NoButton);
        EXPECT_EQ(pBox->Anchor(), row.nFrom);
        EXPECT_EQ(pBox->Caret(), row.nTo);
    }
}

TEST(EditBoxMouse, ADragBelowTheBoxScrollsAndSelectsOn) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    CBareEditBox bare(text);
    CEditBox* pBox = bare.Box();
    ASSERT_EQ(pBox->verticalScrollBar()->value(), 0);
    // A position on the last line in view before any scrolling, kept to compare with where the
    // drag ends.
    const std::size_t nLastShown = pBox->PositionAt(QPoint(2, pBox->viewport()->height() - 2));
    SendMouse(pBox, QEvent::MouseButtonPress, PointAt(pBox, 2), Qt::LeftButton);
    // Twenty pixels below the viewport. This one move is all the pointer does, so any scrolling
    // past the first step has to come from the box itself.
    const QPoint below(10, pBox->viewport()->height() + 20);
    SendMouse(pBox, QEvent::MouseMove, below, Qt::LeftButton);
    // The view follows the pointer by itself while the button is held.
    EXPECT_TRUE(PumpUntil([&] { return pBox->verticalScrollBar()->value() >= 3; }));
    SendMouse(pBox, QEvent::MouseButtonRelease, below, Qt::NoButton);
    EXPECT_EQ(pBox->Anchor(), 2u);
    // The caret has gone beyond what was visible at the start, so the selection grew along with
    // the scrolling instead of stopping at the old bottom line.
    EXPECT_GT(pBox->Caret(), nLastShown);
}

// Opens the box's context menu and hands it to onMenu, which must leave it
// closed; the menu is looked for until a deadline.
void WithContextMenu(CEditBox* pBox, const std::function<void(QMenu*)>& onMenu) {
    // The timer's handler captures these locals by reference. That holds because poll is a local
    // too: its connection ends with it when the function returns.
    bool bFound = false;
    QDeadlineTimer deadline(5000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pMenu = qobject_cast<QMenu*>(pWidget);
            // The list of top-level widgets also contains hidden ones, so a menu counts as opened
            // only when it is visible.
            if (pMenu && pMenu->isVisible()) {
                // Polling stops before onMenu runs, because a command triggered there may run an
                // event loop of its own, in which another timeout would call onMenu a second time.
                poll.stop();
                bFound = true;
                onMenu(pMenu);
                // Triggering an action from code does not close its menu, so it is closed here for
                // callers that just read the commands or trigger one.
                pMenu->close();
                return;
            }
        }
        // After five seconds whatever popup is open gets closed, so that the wait ends and the
        // test fails on bFound instead of hanging.
        if (deadline.hasExpired()) {
            poll.stop();
            if (QWidget* pPopup = QApplication::activePopupWidget())
                pPopup->close();
        }
    });
    // Polling has to start before the event is sent: bFound is checked as soon as sendEvent
    // returns, so the menu must be found from the event loop that runs while it is open.
    poll.start(10);
    const QPoint point = PointAt(pBox, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pBox->viewport()->mapToGlobal(point));
    QApplication::sendEvent(pBox->viewport(), &event);
    EXPECT_TRUE(bFound) << "no context menu opened";
}

// A command's text without its mnemonic mark.
std::string CommandText(const QAction* pAction) {
    // Removes each '&', so a text such as "Cu&t" compares equal to "Cut".
    return QString(pAction->text()).remove(QLatin1Char('&')).toStdString();
}

// The menu's commands, each with whether it is enabled.
std::vector<std::pair<std::string, bool>> CommandsOf(const QMenu* pMenu) {
    // The commands keep the menu's order and separators are left out, so comparing the whole list
    // checks order, wording and enabled state at once.
    std::vector<std::pair<std::string, bool>> commands;
    for (const QAction* pAction : pMenu->actions()) {
        if (!pAction->isSeparator())
            commands.emplace_back(CommandText(pAction), pAction->isEnabled());
    }
    return commands;
}

TEST(EditBoxMenu, OffersUndoRedoAndTheEditingCommandsAsTheyApply) {
    using Commands = std::vector<std::pair<std::string, bool>>;
    // What is done to the box before the menu opens. Everything but Nothing makes the same
    // deletion; EditUndone then takes it back, and EditReadOnly locks the box with the deletion
    // still in its history.
    enum class Before { Nothing, Edit, EditUndone, EditReadOnly };
    const struct {
        const char* pszName;
        Before before;
        bool bSelection;
        const char* pszClipboard;
        Commands expected;
    } rows[] = {
        {"selection and clipboard text",
         Before::Nothing,
         true,
         "x",
         {{"Undo", false},
          {"Redo", false},
          {"Cut", true},
          {"Copy", true},
          {"Paste", true},
          {"Delete", true},
          {"Select All", true},
          {"Find...", true},
          {"Save As...", true}}},
        {"nothing selected, empty clipboard",
         Before::Nothing,
         false,
         "",
         {{"Undo", false},
          {"Redo", false},
          {"Cut", false},
          {"Copy", false},
          {"Paste", false},
          {"Delete", false},
          {"Select All", true},
          {"Find...", true},
          {"Save As...", true}}},
        {"an edit to undo",
         Before::Edit,
         false,
         "",
         {{"Undo", true},
          {"Redo", false},
          {"Cut", false},
          {"Copy", false},
          {"Paste", false},
          {"Delete", false},
          {"Select All", true},
          {"Find...", true},
          {"Save As...", true}}},
        {"an edit undone, to redo",
         Before::EditUndone,
         false,
         "",
         {{"Undo", false},
          {"Redo", true},
          {"Cut", false},
          {"Copy", false},
          {"Paste", false},
          {"Delete", false},
          {"Select All", true},
          {"Find...", true},
          {"Save As...", true}}},
        {"an edit, the box read-only since",
         Before::EditReadOnly,
         false,
         "",
         {{"Undo", false},
          {"Redo", false},
          {"Cut", false},
          {"Copy", false},
          {"Paste", false},
          {"Delete", false},
          {"Select All", true},
          {"Find...", true},
          {"Save As...", true}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        if (row.before != Before::Nothing) {
            // Deletes "hello " with its space, which gives the box one edit to undo.
            pBox->SetSelection(0, 6);
            pBox->DeleteSelection();
        }
        if (row.before == Before::EditUndone)
            pBox->Undo();
        // Set after the edit, so the read-only row has something to undo and shows that Undo is
        // disabled all the same.
        pBox->SetReadOnly(row.before == Before::EditReadOnly);
        // The clipboard is shared by the whole program, so each row sets its own content; an empty
        // text is what makes Paste come out disabled.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(row.pszClipboard));
        // Set after the edit and the undo, which may move the selection themselves.
        pBox->SetSelection(0, row.bSelection ? 5 : 0);
        Commands seen;
        // The commands are copied out as strings and flags while the menu is open, so nothing
        // refers to its actions once it has closed.
        WithContextMenu(pBox, [&](QMenu* pMenu) { seen = CommandsOf(pMenu); });
        EXPECT_EQ(seen, row.expected);
    }
}

TEST(EditBoxMenu, UndoAndRedoComeFromTheMenuAndTheKeys) {
    // Typed text undone and redone, by each way there is to it.
    const auto command = [](const char* pszCommand) {
        // The returned function outlives this call, so it captures pszCommand by value; the string
        // literals passed in last as long as the program.
        return [pszCommand](CEditBox* pBox) {
            WithContextMenu(pBox, [&](QMenu* pMenu) {
                for (QAction* pAction : pMenu->actions())
                    if (CommandText(pAction) == pszCommand)
                        pAction->trigger();
            });
        };
    };
    // Gives a key press the same shape as a menu command, so the rows can hold either kind.
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [key, modifiers](CEditBox* pBox) { QTest::keyClick(pBox, key, modifiers); };
    };
    const struct {
        const char* pszName;
        std::function<void(CEditBox*)> undo;
        std::function<void(CEditBox*)> redo;
    } rows[] = {
        {"the menu", command("Undo"), command("Redo")},
        {"Ctrl+Z, Ctrl+Shift+Z", key(Qt::Key_Z, Qt::ControlModifier),
         key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)},
        {"Ctrl+Z, Ctrl+Y", key(Qt::Key_Z, Qt::ControlModifier),
         key(Qt::Key_Y, Qt::ControlModifier)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        // Four separate key presses that a single undo must take back together, leaving the caret
        // at 0 where typing began.
        QTest::keyClicks(pBox, QStringLiteral("new "));
        ASSERT_EQ(bare.Bytes(), std::string("new ") + kTwoLines);
        row.undo(pBox);
        EXPECT_EQ(bare.Bytes(), kTwoLines);
        EXPECT_EQ(pBox->Caret(), 0u);
        row.redo(pBox);
        EXPECT_EQ(bare.Bytes(), std::string("new ") + kTwoLines);
        // Redo puts the typed text back unselected, with the caret behind its four characters.
        EXPECT_EQ(pBox->Anchor(), 0u);
        EXPECT_EQ(pBox->Caret(), 4u);
    }
}

TEST(EditBoxMenu, ItsCommandsActOnTheBox) {
    // Each command starts with "hello" selected. For Paste, the 11 characters "pasted\nline"
    // become 12 bytes, as the "\n" goes in as CR LF, so anchor and caret end at 12. Cut and Copy
    // replace the clipboard; the other three must leave it as it was.
    const struct {
        const char* pszCommand;
        std::string expected;
        std::size_t nAnchor;
        std::size_t nCaret;
        const char* pszClipboard;
    } rows[] = {{"Cut", " world\r\nsecond line", 0, 0, "hello"},
                {"Copy", kTwoLines, 0, 5, "hello"},
                {"Paste", "pasted\r\nline world\r\nsecond line", 12, 12, "pasted\nline"},
                {"Delete", " world\r\nsecond line", 0, 0, "pasted\nline"},
                {"Select All", kTwoLines, 0, 24, "pasted\nline"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCommand);
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted\nline"));
        pBox->SetSelection(0, 5);
        bool bTriggered = false;
        WithContextMenu(pBox, [&](QMenu* pMenu) {
            for (QAction* pAction : pMenu->actions()) {
                if (CommandText(pAction) == row.pszCommand) {
                    pAction->trigger();
                    bTriggered = true;
                }
            }
        });
        // Without this, a missing command could go unnoticed in rows that expect the text
        // unchanged.
        EXPECT_TRUE(bTriggered);
        EXPECT_EQ(bare.Bytes(), row.expected);
        EXPECT_EQ(pBox->Anchor(), row.nAnchor);
        EXPECT_EQ(pBox->Caret(), row.nCaret);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.pszClipboard);
    }
}

TEST(EditBoxMenu, SaveAsWritesTheWholeTextToTheChosenFile) {
    // Whatever is selected, and read-only or not, the whole text is saved.
    const struct {
        const char* pszName;
        bool bReadOnly;
        std::size_t nSelected;
    } rows[] = {{"nothing selected", false, 0}, {"read-only, a word selected", true, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // A fresh folder for each row, deleted with its contents at the end of the row, so the
        // wait for the file cannot be met by one saved earlier.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("menu.log"));
        // Stands in for the file dialog and answers with the path at once; the path is captured by
        // value.
        SetSaveFileChooser([path](QWidget*) { return path; });
        CBareEditBox bare(kTwoLines);
        CEditBox* pBox = bare.Box();
        pBox->SetReadOnly(row.bReadOnly);
        pBox->SetSelection(0, row.nSelected);
        bool bTriggered = false;
        WithContextMenu(pBox, [&](QMenu* pMenu) {
            for (QAction* pAction : pMenu->actions()) {
                if (CommandText(pAction) == "Save As...") {
                    pAction->trigger();
                    bTriggered = true;
                }
            }
        });
        // Drops the chooser so that this row's path does not carry over into later tests. It has
        // to have been asked by now, while the menu was open.
        SetSaveFileChooser({});
        EXPECT_TRUE(bTriggered);
        QFile file(path);
        // The file need not be there yet when the menu closes, so the test waits for it to appear
        // before opening it.
        EXPECT_TRUE(PumpUntil([&] { return file.exists(); }));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Opened without Qt's text mode, the file is compared byte for byte, so its CR LF break
        // must have been saved unchanged.
        EXPECT_EQ(file.readAll().toStdString(), kTwoLines);
    }
}

} // namespace
