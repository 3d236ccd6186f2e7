#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// One descriptor that the process keeps in reserve, open on the null device,
// for the moment when every other one is in use. A listener whose pending
// connection can't be accepted for want of a descriptor would otherwise be
// told of it again and again: with the spare let go, the connection is taken
// off the backlog and closed at once (its peer sees it closed instead of
// hanging), and the spare is taken back. Used from the user interface thread
// only.

namespace SpareDescriptor {

// Opens the spare unless it is open already; false when no descriptor is free.
bool Reserve();
// Closes the spare, so that its descriptor is free for one call; false when
// none was open.
bool Release();

} // namespace SpareDescriptor
