/*
 * Reads bytes as the UTF-16 units a reader gets, with CR LF and a lone CR each read as one LF.
 * ReaderCharAt decides a single step, and counting, converting and seeking all advance by it, so
 * their results agree; counting and seeking also skip plain ASCII by whole words.
 */
#include "model/ReaderText.h"

#include "model/ByteMask.h"
#include "platform/text/ByteRules.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The length of the run of plain ASCII (no CR, no LF) at bytes[i], counted
// a word at a time.
std::size_t PlainRun(std::string_view bytes, std::size_t i) {
    // The result is a multiple of 8 and may fall short of the real run, even 0 before plain bytes;
    // callers follow it with a single step, so they still advance.
    const std::size_t nStart = i;
    while (i + 8 <= bytes.size()) {
        const std::uint64_t word = wirelet::WordAt(bytes.data() + i);
        if ((word & kHighBits) != 0 || wirelet::BreakMask(word) != 0)
            break;
        i += 8;
    }
    return i - nStart;
}

} // namespace

wirelet::ReaderChar wirelet::ReaderCharAt(std::string_view bytes, std::size_t i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r')
        return {i + 1 < bytes.size() && wirelet::IsCrLf(b, bytes[i + 1]) ? 2u : 1u, 1, U'\n'};
    if (b < 0x80)
        return {1, 1, b};
    char32_t cp = 0;
    const std::size_t n = wirelet::Utf8Sequence(bytes.substr(i), cp);
    // A malformed byte is stepped over alone, so reading resumes at the very next byte.
    if (n == 0)
        return {1, 1, kReplacementCharacter};
    return {n, Utf16Units(cp), cp};
}

std::size_t wirelet::CountReaderUnits(std::string_view bytes) {
    std::size_t nUnits = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t nPlain = PlainRun(bytes, i);
        nUnits += nPlain;
        i += nPlain;
        if (i >= bytes.size())
            break;
        const ReaderChar step = ReaderCharAt(bytes, i);
        nUnits += step.nUnits;
        i += step.nBytes;
    }
    return nUnits;
}

void wirelet::AppendReaderText(std::string_view bytes, std::u16string& text) {
    text.reserve(text.size() + bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const ReaderChar step = ReaderCharAt(bytes, i);
        if (step.nUnits == 2) {
            text.push_back(HighSurrogate(step.cp));
            text.push_back(LowSurrogate(step.cp));
        } else {
            text.push_back(static_cast<char16_t>(step.cp));
        }
        i += step.nBytes;
    }
}

std::size_t wirelet::BytesOfUnits(std::string_view bytes, std::size_t nUnits,
                                  std::size_t* pnInside) {
    *pnInside = 0;
    std::size_t i = 0;
    while (i < bytes.size() && nUnits > 0) {
        // Skips whole words only: with 13 units wanted and a run of 24, it skips 8 bytes and
        // leaves 5 units to single steps.
        const std::size_t nPlain = std::min(PlainRun(bytes, i), nUnits & ~std::size_t{7});
        i += nPlain;
        nUnits -= nPlain;
        if (i >= bytes.size() || nUnits == 0)
            break;
        const ReaderChar step = ReaderCharAt(bytes, i);
        // The offset falls inside a surrogate pair: the position stays before the character and
        // pnInside tells how many units in.
        if (step.nUnits > nUnits) {
            *pnInside = nUnits;
            return i;
        }
        nUnits -= step.nUnits;
        i += step.nBytes;
    }
    return i;
}
