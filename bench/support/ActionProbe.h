#pragma once
// Times a user action: a key press (and its release) posted to a widget, as
// the window system queues one, from the post until the widget has handled
// the press and then begun to paint (what the user sees of the answer).

#include "bench/support/Clocks.h"

#include <QObject>

class QWidget;

class CActionProbe : public QObject {
public:
    // Watches the widget that the actions go to and the widget it paints on
    // (the viewport of a scroll area), for as long as this lives.
    CActionProbe(QWidget* pTarget, QWidget* pPainted);

    // Posts a press and a release of a letter key (a to z) to the widget.
    void Post(char letter);
    // Whether the last press posted has been handled and painted.
    bool IsAnswered() const { return m_bAnswered; }
    // Seconds from the last post until its press was handled and painted, or
    // until now while it has not been.
    double Seconds() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* m_pTarget;
    QWidget* m_pPainted;
    // The press on its way: known by its address until it arrives.
    const QEvent* m_pPosted = nullptr;
    bool m_bHandled = true;
    BenchClock::time_point m_posted;
    BenchClock::time_point m_answered;
    bool m_bAnswered = true;
};
