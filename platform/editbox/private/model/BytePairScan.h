#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// The scan under every search of the edit box: the places in bytes where one
// byte may stand and another a fixed distance after it, found sixteen places
// at a time, each then offered to the caller to check. With the first and
// last byte of what is looked for, a place is seldom offered in vain, and
// the scan runs at the speed of the memory.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace wirelet {

// What a place must hold: first at it and second nApart bytes after it.
// Without match case, letters match in either case (ASCII).
struct BytePair {
    char first = 0;
    char second = 0;
    std::size_t nApart = 0;
    bool bMatchCase = true;
};

// Offers the places p of bytes (p + nApart inside them) that hold pair to
// accept, in order (from the last back when not bForward), until accept
// takes one; returns it.
std::optional<std::size_t> ScanBytePairs(std::string_view bytes, const BytePair& pair,
                                         bool bForward,
                                         const std::function<bool(std::size_t)>& accept);

} // namespace wirelet
