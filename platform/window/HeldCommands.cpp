#include "HeldCommands.h"

#include "platform/socket/NestedWait.h"
#include "platform/window/Dialog.h"

#include <QCoreApplication>
#include <QMetaObject>

CHeldCommands& CHeldCommands::Instance() {
    static CHeldCommands commands;
    return commands;
}

void CHeldCommands::Send(const CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hWnd = dialog.GetSafeHwnd();
    if (m_nHolds == 0 && m_commands.empty()) {
        ::SendMessage(hWnd, message, wParam, lParam);
        return;
    }
    // Only the waits end here; the command itself runs after them, when
    // nothing waits on the objects it may destroy. It runs before the
    // commands held so far (after those that ended a wait before it): a
    // Send held earlier would otherwise start a new wait on the connection
    // that this command is to end.
    if (m_nHolds > 0 && dialog.CommandEndsWait(message, wParam)) {
        m_commands.insert(m_commands.begin() + m_nEnding++, {hWnd, message, wParam, lParam});
        wirelet::EndWaits();
    } else {
        m_commands.push_back({hWnd, message, wParam, lParam});
    }
    Schedule();
}

void CHeldCommands::Schedule() {
    if (m_bScheduled || m_commands.empty() || m_nHolds > 0)
        return;
    m_bScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { Instance().RunOne(); }, Qt::QueuedConnection);
}

void CHeldCommands::RunOne() {
    m_bScheduled = false;
    if (m_commands.empty() || m_nHolds > 0)
        return; // the end of the hold schedules again
    const Command command = m_commands.front();
    m_commands.pop_front();
    if (m_nEnding > 0)
        --m_nEnding;
    ::SendMessage(command.hWnd, command.message, command.wParam, command.lParam);
    // After the command, not before: one that opens a modal window does not
    // have the next ones run inside it.
    Schedule();
}

void CHeldCommands::Hold() {
    ++m_nHolds;
}

void CHeldCommands::Release() {
    if (--m_nHolds == 0)
        Schedule();
}
