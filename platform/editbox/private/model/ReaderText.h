#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// The text a screen reader is given for the bytes of a multi-line edit, and
// its length in UTF-16 units: well-formed UTF-8 as its characters, every other
// byte as U+FFFD, and each line break (CR LF, a CR alone, an LF alone) as a
// single "\n". This is what the edit box shows, decoded the same way.
//
// Both functions take bytes that begin at a clean cut (see IsUnitCut): there,
// counting the parts of a text and adding up gives the count of the whole.

#include "platform/text/ByteRules.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wirelet {

// One character of the reader text at bytes[i]: how many bytes it takes, how
// many UTF-16 units it gives (1, or 2 outside the Basic Multilingual Plane)
// and the character (a line break reads as "\n", a byte that is not UTF-8 as
// U+FFFD).
struct ReaderChar {
    std::size_t nBytes;
    std::size_t nUnits;
    char32_t cp;
};
ReaderChar ReaderCharAt(std::string_view bytes, std::size_t i);

// The UTF-16 units of bytes' reader text.
std::size_t CountReaderUnits(std::string_view bytes);

// Appends bytes' reader text to text.
void AppendReaderText(std::string_view bytes, std::u16string& text);

// How many bytes from the start of bytes hold their first nUnits units.
// When unit nUnits falls inside a character of two units (one outside the
// Basic Multilingual Plane), the count stops before that character and
// *pnInside is 1, else 0. Fewer units than asked: the whole length.
std::size_t BytesOfUnits(std::string_view bytes, std::size_t nUnits, std::size_t* pnInside);

// True when a text may be cut before the byte chAt that follows chBefore
// without changing how either side reads: chAt starts a character whatever
// comes before it, and does not complete a CR LF pair.
inline bool IsUnitCut(char chBefore, char chAt) {
    return !IsContinuationByte(chAt) && !IsCrLf(chBefore, chAt);
}

} // namespace wirelet
