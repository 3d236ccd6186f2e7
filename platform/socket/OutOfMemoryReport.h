#pragma once
// What a socket notification does when its handler runs out of memory: the
// notification is abandoned, the report set here tells the user, and the
// program goes on. The framework's start sets the window component's box as
// the report (platform/window/FrameworkStart.h); without one, the
// notification is only abandoned.

namespace wirelet {

void SetOutOfMemoryReport(void (*pReport)());

} // namespace wirelet
