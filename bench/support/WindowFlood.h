#pragma once
// A flood into the real window: the window listens on 127.0.0.1, one peer on
// a thread of its own sends a count of bytes of a known stream as fast as the
// window takes them and closes. The window is given time to log the rest and
// the close and to show the whole log in its box (after that it is made to
// stop listening, which drops what it has not read).

#include "bench/support/FloodPeer.h"
#include "platform/text/CString.h"
#include "ui/StartCommand.h"

#include <cstddef>
#include <functional>

class CMainDlg;

struct FloodOutcome {
    // The window listened and the peer ended without failing.
    bool bRan = false;
    // The log holds the close, so every byte sent is in it.
    bool bLogged = false;
    // The box showed the whole log in time.
    bool bShown = false;
    std::size_t nSent = 0;
    // From the first byte sent to the close in the log, and to the box
    // showing it all.
    double secondsToLog = 0;
    double secondsToShow = 0;
    // The longest time the window or its receive box went without a paint.
    double longestGapMs = 0;
    // Resident memory just before the flood.
    std::size_t nResidentBefore = 0;
};

// With bReadyMemory, the flood starts right after as much fresh memory as
// it will keep was written and given back (ReadyFreshMemory), so that
// floods compared with each other find the machine's memory alike.
FloodOutcome FloodWindow(CMainDlg& dlg, const CFloodStream& stream, std::size_t nBytes,
                         bool bReadyMemory = false);

// Opens a window of its own with start, floods it (FloodWindow, with its
// memory made ready), runs after, when given, on the window and the
// flood's outcome, then ends the window. Returns the rate at which the
// window showed the flood, in MB/s; 0 when it did not show it all in time.
//
// The first flood of a program runs slower than the ones after it (a flood
// of a quarter of a second took up to four times as long): a bench that
// compares floods lets an unmeasured one go first.
double ShownFloodRate(const CFloodStream& stream, std::size_t nBytes,
                      const CStartCommand& start = CStartCommand(),
                      const std::function<void(CMainDlg&, const FloodOutcome&)>& after = nullptr);

// Whether the log's dumps, read back into bytes, are exactly the nSent bytes
// of the stream, each once and in order (what differs is said on the output).
bool LogHoldsStream(const CString& log, const CFloodStream& stream, std::size_t nSent);
