#include "platform/NestedWait.h"

#include "platform/NotificationQueue.h"

#include <QCoreApplication>
#include <QEventLoop>

void WaitInNestedLoop(const std::function<bool()>& isDone) {
    CNotificationQueue::Hold hold;
    while (!isDone())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}
