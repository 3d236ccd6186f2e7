/*
 * Drives a click on Send that may not return for a while. SendWithTicks runs the caller's steps
 * from a timer on the same thread, inside that click, while CBackgroundReader empties the peer's
 * side from a second thread so that the click can finish. The text helpers give the matching input
 * and expected bytes.
 */
#include "tests/ui/support/WaitingSend.h"

#include "res/resource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

QString LongText(char cFill) {
    const QString line = QString(127, QLatin1Char(cFill)) + QLatin1Char('\n');
    // 65536 lines of 127 characters and a line feed are 8,388,608 characters; SentBytes makes
    // 8,454,144 bytes of them, one more for each line.
    return line.repeated(65536);
}

std::string SentBytes(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crlf.toStdString();
}

void PressButton(CMainDlg& dlg, int nID) {
    QAccessibleInterface* pButton =
        QAccessible::queryAccessibleInterface(dlg.GetDlgItem(nID)->GetWidget());
    // A failed ASSERT leaves only this function; the caller carries on.
    ASSERT_NE(pButton, nullptr);
    QAccessibleActionInterface* pActions = pButton->actionInterface();
    ASSERT_NE(pActions, nullptr);
    ASSERT_FALSE(pActions->actionNames().isEmpty());
    pActions->doAction(pActions->actionNames().constFirst());
}

void ClickButton(CMainDlg& dlg, int nID) {
    QTest::mouseClick(dlg.GetDlgItem(nID)->GetWidget(), Qt::LeftButton);
}

void SendWithTicks(CMainWindowDriver& window, const std::function<void(int nTick)>& onTick,
                   std::chrono::milliseconds stuckAfter, const std::function<void()>& stuck) {
    bool bInSend = false;
    bool bStuck = false;
    int nTick = 0;
    const auto deadline = std::chrono::steady_clock::now() + stuckAfter;
    // Declared after the variables its lambda captures by reference, so that it is destroyed
    // before them.
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!bInSend)
            return;
        onTick(++nTick);
        // Checked on ticks only, so a wait that runs no event loop is not noticed here. bStuck
        // keeps the failure and stuck() to one time, while onTick goes on.
        if (!bStuck && std::chrono::steady_clock::now() > deadline) {
            bStuck = true;
            ADD_FAILURE() << "the send still waited after " << stuckAfter.count() << " ms";
            stuck();
        }
    });
    ticker.start();
    bInSend = true;
    window.Click(IDC_SEND);
    bInSend = false;
}

CBackgroundReader::~CBackgroundReader() {
    // Joins the thread: destroying a joinable std::thread would end the program.
    Received();
}

void CBackgroundReader::Start(CLoopbackPeer& peer, std::size_t n) {
    // The thread uses peer and this object until it is joined, so peer must outlive it. A second
    // Start needs Received first, since assigning to a joinable std::thread ends the program.
    m_thread = std::thread([this, &peer, n] {
        m_received = peer.ReceiveExactly(n, std::chrono::seconds(30));
        // Set after m_received is written, so that whoever sees Done() true also sees the bytes
        // complete.
        m_bDone = true;
    });
}

std::string CBackgroundReader::Received() {
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}
