#include "bench/support/ActionProbe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

CActionProbe::CActionProbe(QWidget* pTarget, QWidget* pPainted)
    : m_pTarget(pTarget), m_pPainted(pPainted) {
    pTarget->installEventFilter(this);
    pPainted->installEventFilter(this);
}

void CActionProbe::Post(char letter) {
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
    const QString text(QLatin1Char{letter});
    auto* pPress = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
    m_pPosted = pPress;
    m_bHandled = false;
    m_bAnswered = false;
    m_posted = BenchClock::now();
    QCoreApplication::postEvent(m_pTarget, pPress);
    QCoreApplication::postEvent(m_pTarget,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

double CActionProbe::Seconds() const {
    return SecondsBetween(m_posted, m_bAnswered ? m_answered : BenchClock::now());
}

bool CActionProbe::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pPainted && pEvent->type() == QEvent::Paint && m_bHandled && !m_bAnswered) {
        // The paint that shows the answer begins.
        m_answered = BenchClock::now();
        m_bAnswered = true;
    }
    if (pWatched != m_pTarget || pEvent != m_pPosted || !m_pPosted)
        return QObject::eventFilter(pWatched, pEvent);
    // The press has arrived: the widget handles a copy of it now, so that the
    // time includes its handling, and the original goes no further.
    m_pPosted = nullptr;
    const std::unique_ptr<QEvent> pCopy(pEvent->clone());
    QCoreApplication::sendEvent(m_pTarget, pCopy.get());
    m_bHandled = true;
    return true;
}
