#pragma once
// The byte-level rules of our text, each in one place: how UTF-8 makes a
// character of one to four bytes, where a line breaks (CR LF is one break, a
// CR or an LF alone is one too), and how a character beyond the Basic
// Multilingual Plane takes two UTF-16 units. The codec, the edit box's line
// index, the screen reader's offsets and the box's layout all follow these.

#include <cstddef>
#include <string_view>

namespace wirelet {

// What a byte that is not part of a well-formed character reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A byte that continues a UTF-8 sequence (10xxxxxx), which never starts a
// character.
constexpr bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// The length of the well-formed multi-byte UTF-8 sequence at the start of
// bytes (which is not empty), its character in cp; 0 when the bytes there are
// not one (a single ASCII byte included). Overlong forms, surrogates and
// characters beyond U+10FFFF are not well-formed.
constexpr std::size_t Utf8Sequence(std::string_view bytes, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!IsContinuationByte(bytes[i]))
            return 0;
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    const bool bOverlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool bSurrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return bOverlong || bSurrogate || cp > 0x10FFFF ? 0 : n;
}

constexpr bool IsLineBreakByte(char ch) {
    return ch == '\r' || ch == '\n';
}

// True when chBefore and chAt are the two halves of one CR LF break; works
// for bytes and for UTF-16 units alike.
constexpr bool IsCrLf(char32_t chBefore, char32_t chAt) {
    return chBefore == U'\r' && chAt == U'\n';
}

// True when a line starts at nPos of text (0 < nPos <= size): after an LF,
// and after a CR that no LF follows.
constexpr bool IsLineStart(std::string_view text, std::size_t nPos) {
    const char chBefore = text[nPos - 1];
    return chBefore == '\n' || (chBefore == '\r' && (nPos == text.size() || text[nPos] != '\n'));
}

// The UTF-16 units of a character: two beyond the Basic Multilingual Plane.
constexpr std::size_t Utf16Units(char32_t cp) {
    return cp > 0xFFFF ? 2 : 1;
}

constexpr char16_t HighSurrogate(char32_t cp) {
    return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
}

constexpr char16_t LowSurrogate(char32_t cp) {
    return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
}

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace wirelet
