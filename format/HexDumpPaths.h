#pragma once
// The ways HexDump can write its text. They all give the same bytes; HexDump takes
// the fastest one that this processor runs. Tests and benchmarks name a path
// explicitly to check and measure each of them.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <cstddef>
#include <cstdint>

enum class HexDumpPath {
    Avx2,     // two lines at a time in 256-bit registers; x86 processors with AVX2
    Ssse3,    // a line at a time in 128-bit registers; x86 processors with SSSE3
    Portable, // lookup tables and eight bytes at a time in 64-bit words; runs anywhere
};

// Every path, fastest first.
inline constexpr HexDumpPath HEX_DUMP_PATHS[] = {HexDumpPath::Avx2, HexDumpPath::Ssse3,
                                                 HexDumpPath::Portable};

// Whether this build on this processor can run the given path.
bool IsHexDumpPathAvailable(HexDumpPath path);

// The path's name: "Avx2", "Ssse3" or "Portable".
const char* HexDumpPathName(HexDumpPath path);

// The path HexDump uses: the fastest available one, chosen once per process.
HexDumpPath SelectedHexDumpPath();

// HexDump written by the given path, which must be available.
CString HexDumpWith(HexDumpPath path, const unsigned char* data, UINT length);
// WriteDumpLines written by the given path.
char* WriteDumpLinesWith(HexDumpPath path, const unsigned char* data, std::uint32_t nFrom,
                         std::size_t nCount, char* p);
