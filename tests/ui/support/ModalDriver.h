#pragma once
// Running the real dialogs in tests: a dialog runs modally with the test's
// body inside its event loop, and windows that open over it (message boxes,
// the About box, pop-up menus) are handed to the test as they appear.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class CDialog;
class CMainDlg;

// How long a dialog under test may stay open before the watchdog ends it.
inline constexpr std::chrono::milliseconds kModalDeadline = std::chrono::seconds(10);

// Runs dlg.DoModal() and, once its loop runs, body(). The body (or what it
// triggers) must end the dialog; a watchdog fails the test and ends every
// modal window if that has not happened by the deadline (a body that moves
// a hundred megabytes through the sanitizers needs longer). Returns DoModal's
// result.
std::intptr_t RunModal(CDialog& dlg, const std::function<void()>& body,
                       std::chrono::milliseconds deadline = kModalDeadline);

// Opens a main window, runs body inside it, then closes it.
void WithMainWindow(const std::function<void(CMainDlg&)>& body,
                    std::chrono::milliseconds deadline = kModalDeadline);

// Calls onWindow once for every modal window or pop-up menu that opens over
// the dialog under test (which itself is left alone), each from an event of
// its own (so the handler may open further modal windows). Stops at
// destruction.
class CWindowWatcher {
public:
    CWindowWatcher(const CDialog& underTest, std::function<void(QWidget*)> onWindow);

private:
    void Poll();

    const CDialog& m_underTest;
    std::function<void(QWidget*)> m_onWindow;
    std::vector<QPointer<QWidget>> m_seen;
    QTimer m_timer;
};

// What a closed window showed.
struct SeenWindow {
    QString title;
    QString text; // a message box's text, or the About box's labels joined by '|'
    bool bWarning = false;
};

// Closes each window through its default (or OK) button, the way a person
// would, and records it in *pSeen.
std::function<void(QWidget*)> CloseAndRecord(std::vector<SeenWindow>* pSeen);
