// The banner, the text link and the Download button: what they open, their
// cursor and their look. A recording opener stands in for the desktop's.

#include "res/Settings.h"
#include "res/resource.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/RecordingOpener.h"
#include "ui/MainDlg.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Moves the mouse into the control at point, as the window system reports it.
void Enter(QWidget* pWidget, QPoint point) {
    QEnterEvent event(point, pWidget->mapTo(pWidget->window(), point), pWidget->mapToGlobal(point));
    QApplication::sendEvent(pWidget, &event);
}

} // namespace

TEST(LinkControls, EachClickOpensTheControlsAddress) {
    struct Row {
        int nID;
        QPoint point; // where to click; (-1, -1): the centre
        const char* pszExpected;
    };
    CRecordingOpener opener;
    WithMainWindow([&](CMainDlg& dlg) {
        QWidget* pLink = ControlOf<QWidget>(dlg, IDC_PROMO_TEXT);
        const Row rows[] = {
            {IDC_BANNER, {-1, -1}, WIRELET_BANNER_URL},
            {IDC_BANNER, {2, 2}, WIRELET_BANNER_URL},
            // The address set by the window's set-up, not the constructor's.
            {IDC_PROMO_TEXT, {-1, -1}, WIRELET_PROMO_URL},
            // Right of the end of the text: the whole rectangle takes the click.
            {IDC_PROMO_TEXT, {pLink->width() - 2, pLink->height() / 2}, WIRELET_PROMO_URL},
            {IDC_DOWNLOAD, {-1, -1}, WIRELET_DOWNLOAD_URL},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.nID);
            QWidget* pControl = ControlOf<QWidget>(dlg, row.nID);
            const QPoint point = row.point.x() < 0 ? pControl->rect().center() : row.point;
            opener.m_opened.clear();
            QTest::mouseClick(pControl, Qt::LeftButton, {}, point);
            EXPECT_EQ(opener.m_opened, std::vector<std::string>{row.pszExpected});
        }
        EXPECT_TRUE(dlg.GetWidget()->isVisible());
    });
}

TEST(LinkControls, AnEmptyAddressTakesTheCaptionAndKeepsIt) {
    CRecordingOpener opener;
    WithMainWindow([&](CMainDlg& dlg) {
        QWidget* pLink = ControlOf<QWidget>(dlg, IDC_PROMO_TEXT);
        const std::string caption = WIRELET_PROMO_TEXT;
        dlg.m_link.SetURL("");
        QTest::mouseClick(pLink, Qt::LeftButton);
        dlg.m_link.SetWindowText("another caption");
        QTest::mouseClick(pLink, Qt::LeftButton);
        EXPECT_EQ(opener.m_opened, (std::vector<std::string>{caption, caption}));
    });
}

TEST(LinkControls, HandCursorOverTheWholeRectangle) {
    WithMainWindow([](CMainDlg& dlg) {
        for (const int nID : {IDC_BANNER, IDC_PROMO_TEXT}) {
            SCOPED_TRACE(nID);
            QWidget* pControl = ControlOf<QWidget>(dlg, nID);
            for (const QPoint point : {QPoint(1, 1), pControl->rect().center(),
                                       QPoint(pControl->width() - 2, pControl->height() - 2)}) {
                pControl->unsetCursor();
                Enter(pControl, point);
                EXPECT_EQ(pControl->cursor().shape(), Qt::BitmapCursor);
                EXPECT_EQ(pControl->cursor().hotSpot(), QPoint(5, 0));
                EXPECT_EQ(pControl->cursor().pixmap().size(), QSize(32, 32));
            }
        }
    });
}

TEST(LinkControls, TextLinkIsBlueUnderlinedOnTheWindowsBackground) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pLink = ControlOf<QLabel>(dlg, IDC_PROMO_TEXT);
        EXPECT_EQ(pLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(pLink->autoFillBackground());
        EXPECT_TRUE(pLink->font().underline());
        EXPECT_EQ(pLink->font().family(), dlg.GetWidget()->font().family());
        EXPECT_EQ(QFontInfo(pLink->font()).pixelSize(),
                  QFontInfo(dlg.GetWidget()->font()).pixelSize());
        EXPECT_EQ(pLink->text().toStdString(), WIRELET_PROMO_TEXT);
    });
}

// Regression: the edits lost their I-beam once the window had wrapped them,
// because a cursor request left to the default reset the widget's cursor.
TEST(LinkControls, OtherControlsKeepTheirOwnCursor) {
    WithMainWindow([](CMainDlg& dlg) {
        for (const int nID : {IDC_IP, IDC_PORT}) {
            SCOPED_TRACE(nID);
            ASSERT_NE(dlg.GetDlgItem(nID), nullptr);
            QWidget* pEdit = ControlOf<QWidget>(dlg, nID);
            Enter(pEdit, pEdit->rect().center());
            EXPECT_EQ(pEdit->cursor().shape(), Qt::IBeamCursor);
        }
    });
}
