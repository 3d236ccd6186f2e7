#pragma once
// What a socket notification does when its handler runs out of memory: the
// notification is abandoned, the report set here tells the user, and the
// program goes on. The window component sets the report when it is linked in;
// without one, the notification is only abandoned.

namespace wirelet {

void SetOutOfMemoryReport(void (*pReport)());

} // namespace wirelet
