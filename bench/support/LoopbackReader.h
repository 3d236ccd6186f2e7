#pragma once
// What the loopback itself carries: the same flood into a plain blocking
// reader (read() into a buffer, the bytes dropped) on the calling thread,
// outside the window and its socket layer.

#include <cstddef>

class CFloodStream;

// Received bytes per second of such a reader, in MB/s, for a flood of nBytes
// of the stream; 0 when the connection could not be made or broke.
double LoopbackReadRate(const CFloodStream& stream, std::size_t nBytes);
