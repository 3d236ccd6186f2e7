#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Looking at 8 bytes at once: a mask with the high bit set in each byte of a
// word that equals a given byte, and nothing else set.

#include <cstdint>
#include <cstring>

namespace wirelet {

// The 8 bytes at p as one word, first byte lowest.
inline std::uint64_t WordAt(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline std::uint64_t ByteMask(std::uint64_t word, char ch) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(ch));
    return ~(((v & kLows) + kLows) | v | kLows);
}

// The mask of the word's CR and LF bytes.
inline std::uint64_t BreakMask(std::uint64_t word) {
    return ByteMask(word, '\n') | ByteMask(word, '\r');
}

} // namespace wirelet
