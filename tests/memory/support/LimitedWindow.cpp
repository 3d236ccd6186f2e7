/*
 * Runs the main window in this process under a resource limit and reports to the test on standard
 * output. Everything happens on one thread inside the dialog's modal loop: a single-shot timer
 * starts the listener and sets the limit, a notifier on standard input answers requests, and a
 * polling timer ends the run once the peer has gone. The callbacks share the dialog and the
 * counters by reference.
 */
#include "tests/memory/support/LimitedWindow.h"

#include "res/resource.h"
#include "tests/memory/support/AddressSpace.h"
#include "tests/memory/support/DumpBytes.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Standard output to a pipe is buffered in blocks, so without the flush the test would wait
    // for a line still held here.
    std::fflush(stdout);
}

void SayLog(const CString& log) {
    const LoggedBytes bytes = MeasureLog(log.Share());
    Say("LOG " + std::to_string(bytes.nCount) + " " + std::to_string(bytes.nHash));
}

bool SetLimit(const WindowLimit& limit) {
    switch (limit.kind) {
    case WindowLimit::Kind::None:
        return true;
    case WindowLimit::Kind::AddressSpaceHeadroom:
        // The limit is on the total: with 300 MB in use and 20 MB of headroom it becomes 320 MB.
        return LimitAddressSpace(AddressSpaceInUse() + limit.nBytes);
    case WindowLimit::Kind::AddressSpace:
        return LimitAddressSpace(limit.nBytes);
    case WindowLimit::Kind::FileSize:
        return LimitFileSize(limit.nBytes);
    }
    return false;
}

} // namespace

int RunLimitedWindow(const WindowLimit& limit) {
    CMainDlg dlg;
    CMainWindowDriver driver(dlg);
    int nReports = 0;
    std::vector<SeenWindow> seen;
    const auto closeAndRecord = CloseAndRecord(&seen);
    const CWindowWatcher watcher(dlg, [&](QWidget* pWindow) {
        closeAndRecord(pWindow);
        if (!seen.empty() && seen.back().text == QStringLiteral("Out of memory.")) {
            ++nReports;
            Say("REPORT");
        }
    });
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QTimer closeWatch;
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        // The content is not looked at: whatever one read returns counts as one request.
        if (read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            dlg.EndDialog(IDCANCEL); // the test has gone
            return;
        }
        SayLog(dlg.m_strReceive);
        // Emptied the way a person does it: select all, delete, and have
        // the boxes read back (Send with nothing to send).
        CEditBox* pReceive = BoxOf(dlg, IDC_RECEIVE);
        pReceive->setFocus();
        QTest::keyClick(pReceive, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pReceive, Qt::Key_Delete);
        driver.Click(IDC_SEND);
        Say("EMPTIED");
    });
    bool bPeerSeen = false;
    QObject::connect(&closeWatch, &QTimer::timeout, [&] {
        // Latched, since the list is also empty before the first peer comes, and the run would end
        // at the first tick.
        bPeerSeen = bPeerSeen || !driver.Peers().isEmpty();
        if (!bPeerSeen || !driver.Peers().isEmpty())
            return;
        closeWatch.stop();
        SayLog(dlg.m_strReceive);
        Say("REPORTS " + std::to_string(nReports));
        dlg.EndDialog(IDOK);
    });
    QTimer::singleShot(0, [&] {
        const unsigned nPort = driver.Listen();
        if (!SetLimit(limit)) {
            Say("FAILED setrlimit");
            dlg.EndDialog(IDCANCEL);
            return;
        }
        // Told only after the limit holds, so that a peer waiting for the port cannot send before
        // it.
        Say("PORT " + std::to_string(nPort));
        closeWatch.start(10);
    });
    return dlg.DoModal() == IDOK ? 0 : 1;
}
