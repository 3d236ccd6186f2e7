#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CObservers: the observers of one subject, told of its changes in the order
// they subscribed. A subject and its observers may end in either order: an
// observer holds a CLink for each subscription, which ends it when the
// observer goes; a subject that goes first leaves its links empty.

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Observer> class CObservers {
public:
    class CLink {
    public:
        CLink() = default;
        CLink(const CLink&) = delete;
        CLink& operator=(const CLink&) = delete;
        ~CLink() {
            if (m_pList)
                m_pList->Remove(this);
        }

    private:
        friend class CObservers;
        CObservers* m_pList = nullptr;
        Observer* m_pObserver = nullptr;
    };

    CObservers() = default;
    CObservers(const CObservers&) = delete;
    CObservers& operator=(const CObservers&) = delete;
    ~CObservers() {
        for (CLink* pLink : m_links)
            pLink->m_pList = nullptr;
    }

    // observer hears of every change from now on, for as long as link lives.
    void Add(Observer& observer, CLink& link) {
        link.m_pList = this;
        link.m_pObserver = &observer;
        m_links.push_back(&link);
    }

    // Calls call(observer) for each observer.
    template <class Call> void Notify(const Call& call) const {
        for (std::size_t i = 0; i < m_links.size(); ++i)
            call(*m_links[i]->m_pObserver);
    }

private:
    void Remove(CLink* pLink) { m_links.erase(std::find(m_links.begin(), m_links.end(), pLink)); }

    std::vector<CLink*> m_links;
};
