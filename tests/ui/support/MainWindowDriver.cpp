/*
 * Turns steps a user would take into Qt key and mouse events on the dialog's controls, and reads
 * the results back from the peer list, the receive box and the dialog's own log variable. Listen
 * and Connect build on the typing and clicking helpers. Join and JoinAndSend add a real loopback
 * peer and run the event loop until the window has reacted. Most waits and lookups report failure
 * through GoogleTest expectations, so a caller goes on running after one fails.
 */
#include "tests/ui/support/MainWindowDriver.h"

#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/Pump.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <regex>

void CMainWindowDriver::UseLoopback() {
    auto* pInterface = ControlOf<QComboBox>(m_dlg, IDC_INTERFACE);
    const int nIndex = pInterface->findText(QStringLiteral("127.0.0.1"));
    ASSERT_GE(nIndex, 0) << "the host lists no loopback interface";
    pInterface->setCurrentIndex(nIndex);
}

void CMainWindowDriver::TypePort(const QString& text) {
    auto* pPort = ControlOf<QLineEdit>(m_dlg, IDC_PORT);
    pPort->clear();
    QTest::keyClicks(pPort, text);
}

void CMainWindowDriver::TypeIP(const QString& text) {
    auto* pIP = ControlOf<QLineEdit>(m_dlg, IDC_IP);
    pIP->clear();
    QTest::keyClicks(pIP, text);
}

void CMainWindowDriver::TypeSend(const QString& text) {
    CEditBox* pSend = BoxOf(m_dlg, IDC_SEND_TEXT);
    // What the box holds is selected, then deleted or typed over.
    QTest::keyClick(pSend, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(pSend, Qt::Key_Delete);
    // A line break is typed as the Enter key.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // "typed\nnot sent" becomes the keys of "typed", Enter, then "not sent". An empty text splits
    // into one empty line, so nothing is typed after the Delete.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(pSend, Qt::Key_Return);
        QTest::keyClicks(pSend, lines[i]);
    }
}

void CMainWindowDriver::Click(int nID) {
    QWidget* pButton = m_dlg.GetDlgItem(nID)->GetWidget();
    QTest::mouseClick(pButton, Qt::LeftButton);
}

void CMainWindowDriver::SelectPeer(int nIndex) {
    ControlOf<QComboBox>(m_dlg, IDC_PEERS)->setCurrentIndex(nIndex);
}

// Port 0 lets the system choose, so the real number is read back from the listening socket.
// Returns 0 if no listener was made.
unsigned CMainWindowDriver::Listen() {
    UseLoopback();
    TypePort(0u);
    Click(IDC_LISTEN);
    CString address;
    UINT port = 0;
    EXPECT_NE(m_dlg.m_pListener, nullptr);
    if (m_dlg.m_pListener)
        m_dlg.m_pListener->GetSockName(address, port);
    return port;
}

CLoopbackPeer CMainWindowDriver::Join(unsigned port, int nReceiveBuffer) const {
    CLoopbackPeer peer;
    EXPECT_TRUE(peer.Connect(port, nReceiveBuffer));
    // Waits for growth rather than a fixed count, so it also works when other peers are already
    // listed.
    const int before = static_cast<int>(Peers().size());
    EXPECT_TRUE(PumpUntil([&] { return Peers().size() > before; }));
    return peer;
}

CLoopbackPeer CMainWindowDriver::JoinAndSend(unsigned port, const std::string& data) const {
    CLoopbackPeer peer = Join(port);
    EXPECT_TRUE(peer.Send(data));
    const std::string header =
        "Time:T - Received Data From Connection: " + LoopbackName(peer.LocalPort());
    // rfind with position 0 matches only at the very start of the log, where the newest entry
    // stands. The peer's local port in the header tells its entry from those of other peers.
    EXPECT_TRUE(PumpUntil([&] { return Log().rfind(header, 0) == 0; }));
    return peer;
}

void CMainWindowDriver::Connect(unsigned port, const QString& host) {
    UseLoopback();
    // The mode is switched before the address is typed. IDC_LISTEN then starts the connection, the
    // same button that starts listening in server mode.
    if (m_dlg.m_bServerMode)
        Click(IDC_CLIENT);
    TypeIP(host);
    TypePort(port);
    Click(IDC_LISTEN);
}

QStringList CMainWindowDriver::Peers() const {
    QStringList items;
    const auto* pPeers = ControlOf<QComboBox>(m_dlg, IDC_PEERS);
    for (int i = 0; i < pPeers->count(); ++i)
        items << pPeers->itemText(i);
    return items;
}

int CMainWindowDriver::SelectedPeer() const {
    return ControlOf<QComboBox>(m_dlg, IDC_PEERS)->currentIndex();
}

std::string CMainWindowDriver::Log() const {
    // Turns "Time:9:05:07.123 - " into "Time:T - "; the milliseconds are optional.
    static const std::regex stamp("Time:\\d{1,2}:\\d{1,2}:\\d{1,2}(\\.\\d{3})? - ");
    return std::regex_replace(std::string(m_dlg.m_strReceive.View()), stamp, "Time:T - ");
}

std::string CMainWindowDriver::NewestLine(const std::string& start) const {
    const std::string log = Log();
    std::size_t nStart = 0;
    if (log.rfind(start, 0) != 0) {
        // Searching with the CR LF in front finds start only at the beginning of a line. In
        // "ab\r\ncd\r\n" with start "cd" the match is at 2, so nStart becomes 4; the next CR LF is
        // at 6, and 6 + 2 - 4 gives the four characters "cd\r\n".
        nStart = log.find("\r\n" + start);
        if (nStart == std::string::npos)
            return {};
        nStart += 2;
    }
    return log.substr(nStart, log.find("\r\n", nStart) + 2 - nStart);
}

std::string CMainWindowDriver::ShownLog() const {
    QString crlf = BoxShownText(BoxOf(m_dlg, IDC_RECEIVE));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crlf.toStdString();
}

std::string LoopbackName(unsigned port) {
    return "127.0.0.1-" + std::to_string(port);
}
