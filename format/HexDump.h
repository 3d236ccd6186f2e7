#pragma once
// The hexadecimal dump of received bytes, as shown in the receive log: sixteen
// bytes a line, each line led by the offset of its first byte ("%04X: ") and
// ended by an ASCII column, CR LF after every line:
//
//   0000: 61 62 63 <75 spaces>abc
//
// A line of n bytes is 98 - n characters long (82 for a full line): offset field,
// n times "%02X ", 5 * (18 - n) spaces, n ASCII characters (0x20 to 0x7E as
// themselves, every other byte as "."), CR LF. Offsets from 0x10000 on take as
// many upper-case hex digits as they need (10000 ... FFFFFFF0), so every byte is
// shown exactly once, in order.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Returns the dump of the length bytes at data; the caller owns the text and the
// bytes are only read. A null pointer or a zero length gives the empty text.
// Throws std::bad_alloc when the text cannot be allocated; nothing is read from
// the input then.
CString HexDump(const unsigned char* data, UINT length);
// The same dump, written into strDump, whose storage is reused when it is
// large enough: a caller that dumps again and again keeps one buffer.
void HexDumpInto(const unsigned char* data, UINT length, CString& strDump);

// The length of the dump text of the nCount bytes at offsets [nFrom, nFrom +
// nCount) of a read, nFrom the offset of a line (a multiple of 16).
std::size_t DumpTextLength(std::uint64_t nFrom, std::uint64_t nCount);
// Writes that text, DumpTextLength(nFrom, nCount) characters, at p, for the
// bytes at data; returns the position after it.
char* WriteDumpLines(const unsigned char* data, std::uint32_t nFrom, std::size_t nCount, char* p);
