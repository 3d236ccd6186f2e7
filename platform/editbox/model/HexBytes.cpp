/*
 * Reads typed hex digits into bytes, two digits to a byte, skipping spaces, tabs and no-break
 * spaces even inside a pair; a bad or unpaired digit discards the bytes already read.
 */
#include "model/HexBytes.h"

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

bool IsSpacing(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

} // namespace

TypedBytes ReadTypedBytes(std::u32string_view typed) {
    TypedBytes read;
    // -1 means no digit is waiting, otherwise this is the byte's high half: for "4 1", 4 waits and
    // 4 << 4 | 1 gives 0x41.
    int nHigh = -1;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (IsSpacing(typed[i]))
            continue;
        const int nValue = HexValue(typed[i]);
        if (nValue < 0)
            return {{}, TypedBytes::Problem::NotAHexDigit, i};
        if (nHigh < 0) {
            nHigh = nValue;
            continue;
        }
        read.bytes.push_back(static_cast<char>(nHigh << 4 | nValue));
        nHigh = -1;
    }
    if (nHigh >= 0)
        return {{}, TypedBytes::Problem::OddDigitCount, 0};
    if (read.bytes.empty())
        read.problem = TypedBytes::Problem::Empty;
    return read;
}

} // namespace wirelet
