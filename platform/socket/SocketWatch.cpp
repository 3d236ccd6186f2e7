#include "SocketWatch.h"

#include <QSocketNotifier>

#include <sys/epoll.h>

#include <array>
#include <new>
#include <unordered_map>

namespace {

// The one readiness set of all watches, and the notifier that the event loop
// watches it by.
class CReadinessSet {
public:
    static CReadinessSet& Instance() {
        // Lives as long as the process, like the event loop's own watches.
        static CReadinessSet* set = new CReadinessSet;
        return *set;
    }

    std::uint64_t Add(CSocketWatch& watch) {
        const std::uint64_t nId = ++m_nLastId;
        m_watches.emplace(nId, &watch);
        return nId;
    }
    void Remove(std::uint64_t nId) { m_watches.erase(nId); }

    // Watches fd for the given directions (none: not at all); returns whether
    // fd is in the set afterwards.
    bool Set(int fd, std::uint64_t nId, bool bInSet, bool bRead, bool bWrite) {
        if (!bRead && !bWrite) {
            if (bInSet)
                epoll_ctl(m_fd, EPOLL_CTL_DEL, fd, nullptr);
            return false;
        }
        epoll_event event{};
        event.events = (bRead ? EPOLLIN : 0u) | (bWrite ? EPOLLOUT : 0u);
        event.data.u64 = nId;
        return epoll_ctl(m_fd, bInSet ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &event) == 0;
    }

private:
    CReadinessSet() : m_fd(epoll_create1(EPOLL_CLOEXEC)) {
        if (m_fd < 0)
            throw std::bad_alloc();
        m_pNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        QObject::connect(m_pNotifier, &QSocketNotifier::activated, [this] { ReportReady(); });
    }

    // Hands every ready socket's news to its watch. Sockets only classify and
    // queue here, so no watch comes or goes meanwhile; a report for one that
    // is gone all the same finds nobody. More than one batch stays ready for
    // the next pass.
    void ReportReady() {
        std::array<epoll_event, 256> events;
        const int n = epoll_wait(m_fd, events.data(), static_cast<int>(events.size()), 0);
        for (int i = 0; i < n; ++i) {
            // The system's event record is packed: its fields are copied out
            // before use, never bound to references.
            const std::uint64_t nId = events[i].data.u64;
            const std::uint32_t flags = events[i].events;
            const auto it = m_watches.find(nId);
            if (it == m_watches.end())
                continue;
            const bool bBroken = (flags & (EPOLLERR | EPOLLHUP)) != 0;
            it->second->Report(bBroken || (flags & EPOLLIN) != 0,
                               bBroken || (flags & EPOLLOUT) != 0);
        }
    }

    int m_fd;
    QSocketNotifier* m_pNotifier;
    std::unordered_map<std::uint64_t, CSocketWatch*> m_watches;
    std::uint64_t m_nLastId = 0;
};

} // namespace

CSocketWatch::CSocketWatch(int fd, std::function<void()> onReadable,
                           std::function<void()> onWritable)
    : m_fd(fd), m_onReadable(std::move(onReadable)), m_onWritable(std::move(onWritable)),
      m_nId(CReadinessSet::Instance().Add(*this)) {}

CSocketWatch::~CSocketWatch() {
    CReadinessSet& set = CReadinessSet::Instance();
    set.Set(m_fd, m_nId, m_bInSet, false, false);
    set.Remove(m_nId);
}

void CSocketWatch::ArmRead(bool bArmed) {
    if (m_bRead != bArmed) {
        m_bRead = bArmed;
        Update();
    }
}

void CSocketWatch::ArmWrite(bool bArmed) {
    if (m_bWrite != bArmed) {
        m_bWrite = bArmed;
        Update();
    }
}

void CSocketWatch::Update() {
    m_bInSet = CReadinessSet::Instance().Set(m_fd, m_nId, m_bInSet, m_bRead, m_bWrite);
}

void CSocketWatch::Report(bool bReadable, bool bWritable) {
    // A direction disarmed by the first report is not reported any more.
    if (bReadable && m_bRead)
        m_onReadable();
    if (bWritable && m_bWrite)
        m_onWritable();
}
