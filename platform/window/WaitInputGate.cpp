#include "WaitInputGate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Input that is kept for after the wait: what a person types.
bool IsTyping(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Input that is dropped: the pointer's, which means something only where it
// is at the moment (handed on afterwards, a right-click would open its menu
// over whatever came since, one menu for each).
bool IsPointing(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

// What may end a wait: Escape, and the pointer on a button (a click needs
// its press, its release and the moves between).
bool MayEndWait(QObject* pTarget, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return qobject_cast<QAbstractButton*>(pTarget) != nullptr;
    default:
        return false;
    }
}

} // namespace

CWaitInputGate& CWaitInputGate::Instance() {
    static CWaitInputGate* gate = new CWaitInputGate; // lives as long as the process
    return *gate;
}

void CWaitInputGate::Open() {
    if (m_nOpen++ == 0)
        QCoreApplication::instance()->installEventFilter(this);
}

void CWaitInputGate::Close() {
    if (--m_nOpen > 0)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [pTarget, pEvent] : m_kept)
        if (pTarget)
            QCoreApplication::postEvent(pTarget, pEvent.release());
    m_kept.clear();
}

void CWaitInputGate::Pass() {
    // A wait that runs inside the handling of a person's input (a click on
    // Send) would otherwise never see the next input: the event loop's
    // source of display events does not run again inside itself, so the
    // click that ends the wait would wait for it.
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
}

bool CWaitInputGate::eventFilter(QObject* pTarget, QEvent* pEvent) {
    // Input reaches a native window first, which hands it to the widget it
    // is for: the widget's turn is where it is judged.
    const bool bTyping = IsTyping(pEvent->type());
    if ((!bTyping && !IsPointing(pEvent->type())) || qobject_cast<QWindow*>(pTarget) ||
        MayEndWait(pTarget, pEvent))
        return false;
    if (bTyping)
        m_kept.emplace_back(pTarget, pEvent->clone());
    return true;
}
