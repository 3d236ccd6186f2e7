#pragma once
// A Send that waits for room, and commands given while it waits: a text
// larger than a peer that never reads takes in, the peer reading it on a
// thread of its own when the test lets it, and the routes by which commands
// reach the window during the wait (a timer, a screen reader's press, the
// window manager's close), since the wait holds back pointer and key input.

#include "tests/support/LoopbackPeer.h"
#include "tests/ui/support/MainWindowDriver.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Several megabytes of text in 128-byte lines of cFill: more than a peer that
// never reads takes in, so the send waits for room.
QString LongText(char cFill);

// The bytes that Send hands over for a text of the send box.
std::string SentBytes(const QString& text);

// Presses the push button nID the way a screen reader does: its default
// action, whose click comes from a timer.
void PressButton(CMainDlg& dlg, int nID);
// Clicks the button nID with the pointer. A screen reader's action on a radio
// button only toggles it, which gives no command.
void ClickButton(CMainDlg& dlg, int nID);

// Clicks Send and calls onTick(n) on the n-th tick of a 20 ms timer for as
// long as the click has not returned. A timer fires only where the event loop
// runs, so each tick comes from inside the send's wait. If the send still
// waits after stuckAfter, the test fails and stuck() is called to end it.
void SendWithTicks(CMainWindowDriver& window, const std::function<void(int nTick)>& onTick,
                   std::chrono::milliseconds stuckAfter, const std::function<void()>& stuck);

// Reads n bytes on a thread of its own, so that the window's wait can end.
class CBackgroundReader {
public:
    CBackgroundReader() = default;
    ~CBackgroundReader();
    CBackgroundReader(const CBackgroundReader&) = delete;
    CBackgroundReader& operator=(const CBackgroundReader&) = delete;

    void Start(CLoopbackPeer& peer, std::size_t n);
    bool Done() const { return m_bDone; }
    // What was read; waits for the thread.
    std::string Received();

private:
    std::thread m_thread;
    std::string m_received;
    std::atomic<bool> m_bDone = false;
};
