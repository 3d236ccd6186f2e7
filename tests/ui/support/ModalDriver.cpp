/*
 * Runs a dialog's modal loop with the test body queued inside it, under a watchdog timer that ends
 * a dialog left open. CWindowWatcher polls from the same event loop for windows that open on top
 * and passes each to a handler, usually the one made by CloseAndRecord. Everything relies on Qt
 * timers, which keep firing in nested modal loops while the code that opened a window is still
 * waiting for it.
 */
#include "tests/ui/support/ModalDriver.h"

#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/window/Dialog.h"
#include "ui/MainDlg.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

std::intptr_t RunModal(CDialog& dlg, const std::function<void()>& body,
                       std::chrono::milliseconds deadline) {
    // Queued before DoModal blocks, so the body first runs once the dialog's event loop is
    // turning.
    QTimer::singleShot(0, body);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&dlg] {
        ADD_FAILURE() << "the dialog was still open at the deadline";
        // Windows opened over the dialog run loops nested inside its own, so they are ended from
        // the top down before the dialog itself; DoModal cannot return until those loops have.
        while (auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (pModal == dlg.GetWidget())
                break;
            pModal->done(0);
        }
        dlg.EndDialog(-2);
    });
    watchdog.start(deadline);
    return dlg.DoModal();
}

void WithMainWindow(const std::function<void(CMainDlg&)>& body,
                    std::chrono::milliseconds deadline) {
    CMainDlg dlg;
    RunModal(
        dlg,
        [&] {
            body(dlg);
            dlg.EndDialog(IDCANCEL);
        },
        deadline);
    // Closing the window leaves the endpoints to the end of the program;
    // a test ends them itself.
    delete dlg.m_pListener;
    delete dlg.m_pClient;
}

CWindowWatcher::CWindowWatcher(const CDialog& underTest, std::function<void(QWidget*)> onWindow)
    : m_underTest(underTest), m_onWindow(std::move(onWindow)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(5);
}

void CWindowWatcher::Poll() {
    // A pop-up lies above any modal window, so it is asked for first.
    QWidget* pTop = QApplication::activePopupWidget();
    if (!pTop)
        pTop = QApplication::activeModalWidget();
    if (!pTop || !pTop->isVisible() || pTop == m_underTest.GetWidget())
        return;
    // A QPointer turns null when its window is destroyed, so a later window at the same address
    // still counts as new.
    for (const QPointer<QWidget>& pSeen : m_seen) {
        if (pSeen == pTop)
            return;
    }
    m_seen.emplace_back(pTop);
    QPointer<QWidget> pWindow = pTop;
    // Qt does not fire a timer again while its timeout is being handled. Calling the handler
    // directly would stop the polling for as long as the handler waits in a nested loop, so it
    // gets its own event. The window may be gone by then, hence the check.
    QTimer::singleShot(0, [this, pWindow] {
        if (pWindow)
            m_onWindow(pWindow);
    });
}

std::function<void(QWidget*)> CloseAndRecord(std::vector<SeenWindow>* pSeen) {
    return [pSeen](QWidget* pWindow) {
        SeenWindow seen;
        seen.title = pWindow->windowTitle();
        QPushButton* pButton = nullptr;
        if (auto* pBox = qobject_cast<QMessageBox*>(pWindow)) {
            seen.text = pBox->text();
            seen.bWarning = pBox->icon() == QMessageBox::Warning;
            pButton = qobject_cast<QPushButton*>(pBox->button(QMessageBox::Ok));
        } else {
            QStringList labels;
            for (QLabel* pLabel : pWindow->findChildren<QLabel*>())
                if (!pLabel->text().isEmpty())
                    labels << pLabel->text();
            seen.text = labels.join(QLatin1Char('|'));
            for (QPushButton* pCandidate : pWindow->findChildren<QPushButton*>())
                if (pCandidate->isDefault())
                    pButton = pCandidate;
        }
        // Recorded before the click, since the click may close the window and set off further
        // code. A window with neither a button to press nor a menu to close is recorded and left
        // open.
        pSeen->push_back(seen);
        if (pButton)
            QTest::mouseClick(pButton, Qt::LeftButton);
        else if (auto* pMenu = qobject_cast<QMenu*>(pWindow))
            pMenu->close();
    };
}
