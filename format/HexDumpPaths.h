#pragma once
// The ways HexDump can write its text. They all give the same bytes; HexDump takes
// the fastest one that this processor runs. Tests and benchmarks name a path
// explicitly to check and measure each of them.

#include "platform/CString.h"
#include "platform/WinTypes.h"

enum class HexDumpPath {
    Portable, // lookup tables and eight bytes at a time in 64-bit words; runs anywhere
    Ssse3,    // sixteen bytes a line in 128-bit registers; x86 processors with SSSE3
};

// Whether this build on this processor can run the given path.
bool IsHexDumpPathAvailable(HexDumpPath path);

// The path HexDump uses: the fastest available one, chosen once per process.
HexDumpPath SelectedHexDumpPath();

// HexDump written by the given path, which must be available.
CString HexDumpWith(HexDumpPath path, const unsigned char* data, UINT length);
