// The application object: start-up runs the main window modally and ends
// the program when it closes; F1 reaches the application's Help command.

#include "app/MainApp.h"
#include "app/ReceiveLogCost.h"
#include "platform/socket/MemoryGuard.h"
#include "platform/window/Resources.h"
#include "platform/window/Window.h"
#include "res/Settings.h"
#include "tests/ui/support/RecordingOpener.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Calls action(window) once the main window is the active modal window.
void WhenMainWindowOpens(const std::function<void(QWidget*)>& action) {
    auto* pTimer = new QTimer;
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, action] {
        QWidget* pWindow = QApplication::activeModalWidget();
        if (!pWindow || pWindow->windowTitle() != QStringLiteral("Wirelet"))
            return;
        pTimer->stop();
        pTimer->deleteLater();
        action(pWindow);
    });
    pTimer->start(5);
}

} // namespace

TEST(MainApp, InitInstanceRunsTheWindowUntilItClosesAndReturnsFalse) {
    bool bOpened = false;
    WhenMainWindowOpens([&](QWidget* pWindow) {
        bOpened = true;
        EXPECT_EQ(AfxGetMainWnd()->GetWidget(), pWindow);
        QTest::keyClick(pWindow, Qt::Key_Escape);
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // Writing to a closed connection must not end the process.
    EXPECT_EQ(std::signal(SIGPIPE, SIG_IGN), SIG_IGN);
}

TEST(MainApp, NamedWireletWhateverTheProgramFileIsCalled) {
    // The program file is "wirelet" (here the test program's); titles and
    // message box captions still say "Wirelet".
    EXPECT_EQ(std::string(AfxGetAppName()), "Wirelet");
}

TEST(MainApp, NamesTheDesktopEntryThePackageInstalls) {
    // The platform's main gives this id to Qt as the desktop file name, and
    // the window system finds the entry and its icon by it: it must be the
    // name of the entry file in packaging/ without ".desktop".
    const char* pszEntry = wirelet::ResourceTable().pszDesktopEntry;
    ASSERT_NE(pszEntry, nullptr);
    const QString strFile = QStringLiteral(WIRELET_PACKAGING_DIR "/") +
                            QString::fromLatin1(pszEntry) + QStringLiteral(".desktop");
    EXPECT_TRUE(QFileInfo(strFile).isFile()) << strFile.toStdString();
}

TEST(MainApp, F1OpensTheHelpPages) {
    CRecordingOpener opener;
    WhenMainWindowOpens([](QWidget* pWindow) {
        QTest::keyClick(pWindow->focusWidget(), Qt::Key_F1);
        QTest::keyClick(pWindow, Qt::Key_Escape);
    });
    theApp.InitInstance();
    EXPECT_EQ(opener.m_opened, std::vector<std::string>{WIRELET_HELP_URL});
}

TEST(MainApp, RegistersWhatAReadOfTheReceiveLogCosts) {
    // Once, at start-up, beside its resource table: the endpoints that read
    // the log register nothing.
    const wirelet::ReadMemoryCost expected = ReceiveLogReadCost();
    const wirelet::ReadMemoryCost& cost = wirelet::GetReadMemoryCost();
    EXPECT_EQ(cost.nPerReceivedByte, expected.nPerReceivedByte);
    EXPECT_EQ(cost.nPerRead, expected.nPerRead);
    EXPECT_EQ(cost.nTextPerByte, expected.nTextPerByte);
    EXPECT_GT(expected.nPerReceivedByte, 0u);
}
