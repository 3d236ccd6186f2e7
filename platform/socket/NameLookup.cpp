#include "NameLookup.h"

#include "SocketCalls.h"
#include "platform/socket/NestedWait.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

CNameLookup::Function& Current() {
    static CNameLookup::Function fn = [](const char* pszHost, std::uint32_t& nAddress) {
        return SocketCalls::Resolve(pszHost, nAddress);
    };
    return fn;
}

} // namespace

CNameLookup::Function CNameLookup::Replace(Function fn) {
    return std::exchange(Current(), std::move(fn));
}

bool CNameLookup::Run(const char* pszHost, std::uint32_t& nAddress) {
    if (!pszHost)
        return false;
    // The answer is written on this thread only, by a call that the worker
    // queues here; the worker shares nothing else with it.
    struct Answer {
        bool bDone = false;
        bool bFound = false;
        std::uint32_t nAddress = 0;
    };
    const auto pAnswer = std::make_shared<Answer>();
    std::thread worker([fn = Current(), strHost = std::string(pszHost), pAnswer] {
        std::uint32_t nFound = 0;
        const bool bFound = fn(strHost.c_str(), nFound);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pAnswer, bFound, nFound] {
                pAnswer->bFound = bFound;
                pAnswer->nAddress = nFound;
                pAnswer->bDone = true;
            },
            Qt::QueuedConnection);
    });
    // Not ended early: the worker would go on with nobody left to join it.
    WaitInNestedLoop([&pAnswer] { return pAnswer->bDone; }, WaitEnd::Never);
    // The worker has queued its answer: it ends at once.
    worker.join();
    if (pAnswer->bFound)
        nAddress = pAnswer->nAddress;
    return pAnswer->bFound;
}
