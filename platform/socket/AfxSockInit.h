#pragma once
// The process-wide set-up that the socket layer needs before any socket is
// made.

#include "platform/text/WinTypes.h"

// Makes writing to a connection that the peer has closed an error for the
// write (EPIPE) instead of a signal that ends the process. Returns TRUE when
// the set-up is in place, FALSE when the system refused it.
BOOL AfxSocketInit();
