#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// CWaitInputGate: what a person's input does while a socket waits. The wait
// takes no input, but a person must be able to end a wait that never ends by
// itself (a send to a peer that never reads), and the commands that can do
// that come from input: the close box, Escape, a click on a button. So these
// go through at once; their commands are held like all others (CHeldCommands)
// and end the wait when they end what it waits for. Every other key, or text
// from an input method, is kept, in order, and handed on once the outermost
// wait has ended, as if it had waited in the queue. Other clicks, the wheel
// and the like are dropped: they mean something only where the pointer was
// at the moment.

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

class CWaitInputGate : public QObject {
public:
    static CWaitInputGate& Instance();

    // Each wait opens the gate as it starts and closes it as it ends; the
    // end of the outermost one hands the kept input on.
    void Open();
    void Close();
    // After each pass of a wait's loop: hands on the display's events (the
    // event loop does not, inside the handling of one of them).
    void Pass();

protected:
    bool eventFilter(QObject* pTarget, QEvent* pEvent) override;

private:
    CWaitInputGate() = default;

    int m_nOpen = 0;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_kept;
};
