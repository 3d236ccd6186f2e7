#include "platform/NestedWait.h"

#include "platform/HeldCommands.h"
#include "platform/NotificationQueue.h"

#include <QCoreApplication>
#include <QEventLoop>

void WaitInNestedLoop(const std::function<bool()>& isDone) {
    // Declared in this order, the hold of notifications ends first, so that
    // held notifications are dispatched before held commands run.
    CHeldCommands::Hold commandsHeld;
    CNotificationQueue::Hold notificationsHeld;
    while (!isDone())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}
