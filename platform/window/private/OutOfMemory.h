#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// What every dispatch point does when a handler runs out of memory: the
// handler's work is abandoned and the user is told in a modal box; the
// program goes on.

namespace wirelet {

// Shows the "Out of memory." box (warning icon, application name as caption)
// and returns when the user has closed it.
void ShowOutOfMemory();

} // namespace wirelet
