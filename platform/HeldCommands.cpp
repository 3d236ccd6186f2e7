#include "platform/HeldCommands.h"

#include "platform/NotificationQueue.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QMetaObject>

CHeldCommands& CHeldCommands::Instance() {
    static CHeldCommands commands;
    return commands;
}

CHeldCommands::CHeldCommands() {
    CNotificationQueue::Instance().AtHoldEnd([] { Instance().Schedule(); });
}

void CHeldCommands::Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CNotificationQueue::Instance().IsHeld() && m_commands.empty()) {
        ::SendMessage(hWnd, message, wParam, lParam);
        return;
    }
    m_commands.push_back({hWnd, message, wParam, lParam});
    Schedule();
}

void CHeldCommands::Schedule() {
    if (m_bScheduled || m_commands.empty() || CNotificationQueue::Instance().IsHeld())
        return;
    m_bScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { Instance().RunOne(); }, Qt::QueuedConnection);
}

void CHeldCommands::RunOne() {
    m_bScheduled = false;
    if (m_commands.empty() || CNotificationQueue::Instance().IsHeld())
        return; // the end of the hold schedules again
    const Command command = m_commands.front();
    m_commands.pop_front();
    ::SendMessage(command.hWnd, command.message, command.wParam, command.lParam);
    // After the command, not before: one that opens a modal window does not
    // have the next ones run inside it.
    Schedule();
}
