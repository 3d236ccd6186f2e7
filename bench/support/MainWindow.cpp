/*
 * Runs the main dialog with a caller's function inside its modal loop, and works its controls
 * through simulated mouse and key events. ListenOnLoopback relies on the click being handled
 * before it looks at the dialog's listener.
 */
#include "bench/support/MainWindow.h"

#include "app/ReceiveLogCost.h"
#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/window/Resources.h"
#include "res/ResourceTable.h"
#include "res/resource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

template <class T> T* Control(const CMainDlg& dlg, int nID) {
    // Null both when the dialog has no such item and when its widget is not a T.
    CWnd* pItem = dlg.GetDlgItem(nID);
    return pItem ? qobject_cast<T*>(pItem->GetWidget()) : nullptr;
}

} // namespace

void RunMainWindow(const std::function<void(CMainDlg&)>& body, const CStartCommand& start) {
    wirelet::SetResourceTable(ProgramResourceTable());
    wirelet::SetReadMemoryCost(ReceiveLogReadCost());
    CMainDlg dlg;
    dlg.m_cmdInfo = start;
    // The timer fires once DoModal runs events. Capturing by reference holds because body and dlg
    // outlive that loop.
    QTimer::singleShot(0, [&] { body(dlg); });
    dlg.DoModal();
    delete dlg.m_pListener;
    delete dlg.m_pClient;
}

unsigned ListenOnLoopback(CMainDlg& dlg) {
    auto* pInterface = Control<QComboBox>(dlg, IDC_INTERFACE);
    auto* pPort = Control<QLineEdit>(dlg, IDC_PORT);
    const int nLoopback = pInterface ? pInterface->findText(QStringLiteral("127.0.0.1")) : -1;
    if (nLoopback < 0 || !pPort)
        return 0;
    pInterface->setCurrentIndex(nLoopback);
    // Typing replaces a selection; without it the 0 would join the old text, 80 becoming 800.
    pPort->selectAll();
    QTest::keyClicks(pPort, QStringLiteral("0"));
    ClickButton(dlg, IDC_LISTEN);
    CString strAddress;
    UINT nPort = 0;
    if (!dlg.m_pListener || !dlg.m_pListener->GetSockName(strAddress, nPort))
        return 0;
    return nPort;
}

void ClickButton(CMainDlg& dlg, int nID) {
    if (CWnd* pButton = dlg.GetDlgItem(nID))
        QTest::mouseClick(pButton->GetWidget(), Qt::LeftButton);
}
