#include "platform/text/TypedBytes.h"

namespace wirelet {
namespace {

int HexValue(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

bool IsSeparator(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U',' || c == U':' ||
           c == U'-' || c == U'\u00A0';
}

// How many units at typed[i] part two pairs: 0 when none do.
std::size_t SeparatorLength(std::u32string_view typed, std::size_t i) {
    return IsSeparator(typed[i]) ? 1 : 0;
}

std::size_t SeparatorLength(std::string_view typed, std::size_t i) {
    // The no-break space is two bytes in UTF-8.
    if (typed[i] == '\xC2' && i + 1 < typed.size() && typed[i + 1] == '\xA0')
        return 2;
    return IsSeparator(static_cast<unsigned char>(typed[i])) ? 1 : 0;
}

char32_t UnitAt(std::u32string_view typed, std::size_t i) {
    return typed[i];
}

char32_t UnitAt(std::string_view typed, std::size_t i) {
    // A byte beyond ASCII is never a digit: it must not pass for a Latin-1
    // letter of its value.
    const auto c = static_cast<unsigned char>(typed[i]);
    return c < 0x80 ? c : U'\uFFFD';
}

// True when a "0x" at typed[i] stands before a pair: a hex digit follows.
template <class View> bool IsPairPrefix(View typed, std::size_t i) {
    return i + 2 < typed.size() && UnitAt(typed, i) == U'0' &&
           (UnitAt(typed, i + 1) == U'x' || UnitAt(typed, i + 1) == U'X') &&
           HexValue(UnitAt(typed, i + 2)) >= 0;
}

template <class View> TypedBytes Read(View typed) {
    TypedBytes read;
    int nHigh = -1;
    std::size_t nHighAt = 0;
    std::size_t i = 0;
    while (i < typed.size()) {
        if (const std::size_t nSeparator = SeparatorLength(typed, i)) {
            i += nSeparator;
            continue;
        }
        if (nHigh < 0 && IsPairPrefix(typed, i)) {
            i += 2;
            continue;
        }
        const int nValue = HexValue(UnitAt(typed, i));
        if (nValue < 0)
            return {{}, TypedBytes::Problem::NotAHexDigit, i};
        if (nHigh < 0) {
            nHigh = nValue;
            nHighAt = i++;
            continue;
        }
        read.bytes.push_back(static_cast<char>(nHigh << 4 | nValue));
        nHigh = -1;
        ++i;
    }
    if (nHigh >= 0)
        return {{}, TypedBytes::Problem::OddDigitCount, nHighAt};
    if (read.bytes.empty())
        read.problem = TypedBytes::Problem::Empty;
    return read;
}

} // namespace

TypedBytes ReadTypedBytes(std::u32string_view typed) {
    return Read(typed);
}

TypedBytes ReadTypedBytes(std::string_view typed) {
    return Read(typed);
}

} // namespace wirelet
