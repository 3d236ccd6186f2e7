// Reading an edited box back into a string: the string becomes exactly the
// box's text, whether it still holds what the box was given (then it is
// changed where the user changed it) or has changed since (then it is
// replaced), and the box shows that string's text afterwards.

#include "tests/platform/editbox/support/BareEditBox.h"
#include "tests/platform/editbox/support/LineStarts.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// 2000 lines of 18 bytes.
std::string Lines() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "0123456789abcdef\r\n";
    return text;
}

struct Edit {
    std::size_t nFrom;
    std::size_t nTo;
    const char* pszBytes;
};

TEST(EditBoxReadBack, GivesTheEditedTextByteForByte) {
    const std::string kText = Lines();
    const std::size_t nEnd = kText.size();
    const struct {
        const char* pszName;
        std::vector<Edit> edits;
    } rows[] = {
        {"at the top", {{0, 0, "top\r\n"}}},
        {"at the bottom", {{nEnd, nEnd, "bottom"}}},
        {"in the middle", {{18000, 18010, "mid"}}},
        {"a deletion across many lines", {{100, 20000, ""}}},
        {"everything replaced", {{0, nEnd, "all new"}}},
        {"top, bottom and middle", {{nEnd, nEnd, "\r\nend"}, {0, 2, "\xFF"}, {9000, 9000, "\r\n"}}},
        {"lone line breaks put in", {{16, 16, "\r"}, {19, 19, "\n"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(kText);
        CEditBox* pBox = bare.Box();
        const CString strCopy = bare.String();
        std::string model = kText;
        // Each edit read back before the next, and all of them once more.
        for (const Edit& edit : row.edits) {
            pBox->SetSelection(edit.nFrom, edit.nTo);
            pBox->ReplaceSelection(edit.pszBytes);
            model.replace(edit.nFrom, edit.nTo - edit.nFrom, edit.pszBytes);
            ASSERT_TRUE(bare.Bytes() == model);
            EXPECT_EQ(pBox->Text().LineCount(), LineStartsOf(model).size());
            pBox->WriteTextTo(bare.String());
            EXPECT_TRUE(bare.String().View() == model);
            EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
            EXPECT_TRUE(bare.Bytes() == model);
        }
        // Another string with the text as shown keeps it.
        EXPECT_TRUE(strCopy.View() == kText);
    }
}

// Fault: a box whose whole text the user deleted, read back into the string
// it showed, looked at the first piece of a text that had none.
TEST(EditBoxReadBack, AnEmptiedBoxReadsBackAsEmpty) {
    CBareEditBox bare(Lines());
    CEditBox* pBox = bare.Box();
    QTest::keyClick(pBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pBox, Qt::Key_Delete);
    ASSERT_EQ(pBox->Text().Length(), 0u);
    pBox->WriteTextTo(bare.String());
    EXPECT_TRUE(bare.String().IsEmpty());
    EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
}

TEST(EditBoxReadBack, AStringChangedSinceItWasShownIsReplaced) {
    const std::string kText = Lines();
    CBareEditBox bare(kText);
    CEditBox* pBox = bare.Box();
    pBox->SetSelection(5, 5);
    QTest::keyClicks(pBox, QStringLiteral("typed"));
    bare.String().Insert0("in front\r\n");
    pBox->WriteTextTo(bare.String());
    std::string model = kText;
    model.insert(5, "typed");
    EXPECT_TRUE(bare.String().View() == model);
    EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
}

TEST(EditBoxReadBack, AnUneditedBoxLeavesTheStringAsItIs) {
    const std::string kText = Lines();
    CBareEditBox bare(kText);
    CEditBox* pBox = bare.Box();
    const char* pszBefore = bare.String().GetString();
    pBox->WriteTextTo(bare.String());
    EXPECT_EQ(bare.String().GetString(), pszBefore);
    EXPECT_TRUE(bare.String().View() == kText);
    EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
}

TEST(EditBoxReadBack, AStringGrownAtItsFrontIsShownWithTheNewTextOnTop) {
    CBareEditBox bare("old line\r\n");
    CEditBox* pBox = bare.Box();
    bare.String().Insert0("new line\r\n");
    pBox->ShowText(bare.String());
    EXPECT_EQ(bare.Bytes(), "new line\r\nold line\r\n");
    EXPECT_EQ(pBox->Text().LineCount(), 3u);
    EXPECT_EQ(pBox->Text().LineStart(1), 10u);
    EXPECT_TRUE(pBox->ShowsTextOf(bare.String()));
}

} // namespace
