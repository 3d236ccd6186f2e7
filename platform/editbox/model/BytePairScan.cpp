/*
 * Finds the places where two given bytes stand a fixed distance apart and offers them to a
 * callback, in order from either end, until it accepts one. Whole blocks of 16 or 32 places are
 * tested at once and come back as a bit mask, which ScanBytePairs takes apart bit by bit; the
 * places left over at the end are tested singly. Each way of testing applies the same fold and
 * compare, so the result does not depend on the processor.
 */
#include "model/BytePairScan.h"

#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace wirelet {
namespace {

// Only letters may be folded: '[' (0x5B) and '{' (0x7B) also differ in just the bit 0x20, and
// folding would make them equal.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One byte of the pair: a byte b holds it when (b | fold) == value. Folding
// sets the bit that tells an ASCII letter's cases apart, so a letter matches
// either case and nothing else.
struct PairByte {
    std::uint8_t value;
    std::uint8_t fold;
};

// The value is stored with the fold bit already set, or no folded byte could equal it. Ignoring
// case, 'K' (0x4B) becomes value 0x6B with fold 0x20, which both 'K' and 'k' match; '1' keeps fold
// 0 and matches only itself.
PairByte PairByteOf(char c, bool bMatchCase) {
    const bool bFold = !bMatchCase && IsLetter(c);
    const auto fold = static_cast<std::uint8_t>(bFold ? 0x20 : 0);
    return {static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) | fold), fold};
}

bool Holds(const unsigned char* p, const PairByte& byte) {
    return (*p | byte.fold) == byte.value;
}

// A block of places that hold the pair: where it starts, and a mask of
// them (bit i for place nAt + i); none when mask is 0.
struct BlockHit {
    std::size_t nAt = 0;
    std::uint32_t mask = 0;
};

// The blocks of nWidth places in [nFrom, nTo) (a whole number of them), from
// the first (forward) or the last, until one holds the pair. Each path runs
// its whole loop in one function, so that the vector steps stay together.
#if defined(__SSE2__)
BlockHit FindBlockSse2(const unsigned char* pBytes, std::size_t nFrom, std::size_t nTo,
                       PairByte first, PairByte second, std::size_t nApart, bool bForward) {
    const __m128i firstFold = _mm_set1_epi8(static_cast<char>(first.fold));
    const __m128i firstValue = _mm_set1_epi8(static_cast<char>(first.value));
    const __m128i secondFold = _mm_set1_epi8(static_cast<char>(second.fold));
    const __m128i secondValue = _mm_set1_epi8(static_cast<char>(second.value));
    // Tests 16 places at once. It reads up to pBytes + nAt + nApart + 15, which stays inside the
    // text because the caller ends the blocks at or before the last place that has a second byte.
    // The loads are the unaligned kind, since neither the text's start nor nApart promises an
    // alignment.
    const auto mask = [&](std::size_t nAt) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes + nAt));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes + nAt + nApart));
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstFold), firstValue),
                          _mm_cmpeq_epi8(_mm_or_si128(b, secondFold), secondValue));
        // A comparison leaves 0xFF or 0 in each byte, and movemask collects the top bits: byte i
        // becomes bit i.
        return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
    };
    if (bForward) {
        for (std::size_t nAt = nFrom; nAt < nTo; nAt += 16)
            if (const std::uint32_t m = mask(nAt))
                return {nAt, m};
    } else {
        // Steps down before testing, so the first block tried is the one that ends at nTo.
        for (std::size_t nAt = nTo; nAt > nFrom;)
            if (const std::uint32_t m = mask(nAt -= 16))
                return {nAt, m};
    }
    // Besides the empty mask, nAt = nTo matters: the forward caller goes on from nAt plus the
    // width and so leaves its loop.
    return {nTo, 0};
}

// The target attribute allows AVX2 instructions here even when the rest of the program is built
// without them. On a processor lacking AVX2 they would fault, so this is reached only after
// HasAvx2().
__attribute__((target("avx2"))) inline std::uint32_t
MaskAvx2(const unsigned char* pBytes, std::size_t nAt, __m256i firstFold, __m256i firstValue,
         __m256i secondFold, __m256i secondValue, std::size_t nApart) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pBytes + nAt));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pBytes + nAt + nApart));
    const __m256i both =
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstFold), firstValue),
                         _mm256_cmpeq_epi8(_mm256_or_si256(b, secondFold), secondValue));
    // With 32 places the top bit may be set, which makes the int negative; the unsigned type keeps
    // the bit arithmetic on the mask well defined.
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(both));
}

__attribute__((target("avx2"))) BlockHit FindBlockAvx2(const unsigned char* pBytes,
                                                       std::size_t nFrom, std::size_t nTo,
                                                       PairByte first, PairByte second,
                                                       std::size_t nApart, bool bForward) {
    const __m256i firstFold = _mm256_set1_epi8(static_cast<char>(first.fold));
    const __m256i firstValue = _mm256_set1_epi8(static_cast<char>(first.value));
    const __m256i secondFold = _mm256_set1_epi8(static_cast<char>(second.fold));
    const __m256i secondValue = _mm256_set1_epi8(static_cast<char>(second.value));
    if (bForward) {
        for (std::size_t nAt = nFrom; nAt < nTo; nAt += 32)
            if (const std::uint32_t m =
                    MaskAvx2(pBytes, nAt, firstFold, firstValue, secondFold, secondValue, nApart))
                return {nAt, m};
    } else {
        for (std::size_t nAt = nTo; nAt > nFrom;) {
            nAt -= 32;
            if (const std::uint32_t m =
                    MaskAvx2(pBytes, nAt, firstFold, firstValue, secondFold, secondValue, nApart))
                return {nAt, m};
        }
    }
    return {nTo, 0};
}

// The processor is asked once and the answer kept for later scans.
bool HasAvx2() {
    static const bool bAvailable = __builtin_cpu_supports("avx2");
    return bAvailable;
}
#else
BlockHit FindBlockPortable(const unsigned char* pBytes, std::size_t nFrom, std::size_t nTo,
                           PairByte first, PairByte second, std::size_t nApart, bool bForward) {
    // Builds the same mask as the vector versions, one place at a time, so the caller need not
    // know which one ran.
    const auto mask = [&](std::size_t nAt) {
        std::uint32_t m = 0;
        for (std::size_t i = 0; i < 16; ++i)
            if (Holds(pBytes + nAt + i, first) && Holds(pBytes + nAt + i + nApart, second))
                m |= 1u << i;
        return m;
    };
    if (bForward) {
        for (std::size_t nAt = nFrom; nAt < nTo; nAt += 16)
            if (const std::uint32_t m = mask(nAt))
                return {nAt, m};
    } else {
        for (std::size_t nAt = nTo; nAt > nFrom;)
            if (const std::uint32_t m = mask(nAt -= 16))
                return {nAt, m};
    }
    return {nTo, 0};
}
#endif

// The blocks' width and the scan of them for this processor.
using BlockFinder = BlockHit (*)(const unsigned char*, std::size_t, std::size_t, PairByte, PairByte,
                                 std::size_t, bool);

// The width must equal the step of the function beside it: the caller rounds its range to this
// width, and another step would skip places or read outside the range.
struct BlockScan {
    std::size_t nWidth;
    BlockFinder find;
};

BlockScan ScanForThisProcessor() {
#if defined(__SSE2__)
    if (HasAvx2())
        return {32, FindBlockAvx2};
    return {16, FindBlockSse2};
#else
    return {16, FindBlockPortable};
#endif
}

} // namespace

// The callback sees only places that hold both bytes, in rising order forward and falling order
// backward, and the first one it accepts is the result.
std::optional<std::size_t> ScanBytePairs(std::string_view bytes, const BytePair& pair,
                                         bool bForward,
                                         const std::function<bool(std::size_t)>& accept) {
    // Without a place for the second byte there is nothing to find, and the subtraction below
    // would wrap. Five bytes with the pair 2 apart give 3 places.
    if (bytes.size() <= pair.nApart)
        return std::nullopt;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(bytes.data());
    const PairByte first = PairByteOf(pair.first, pair.bMatchCase);
    const PairByte second = PairByteOf(pair.second, pair.bMatchCase);
    // Places [0, nPlaces): those of whole blocks from the start are scanned
    // a block at a time, the few left at the end one at a time.
    const std::size_t nPlaces = bytes.size() - pair.nApart;
    const BlockScan scan = ScanForThisProcessor();
    // Rounds down to whole blocks: 100 places at width 32 give 96, leaving places 96 to 99 for the
    // single tests.
    const std::size_t nBlocksEnd = nPlaces / scan.nWidth * scan.nWidth;
    const auto one = [&](std::size_t p) {
        return Holds(pBytes + p, first) && Holds(pBytes + p + pair.nApart, second) && accept(p);
    };
    if (bForward) {
        for (std::size_t nFrom = 0; nFrom < nBlocksEnd;) {
            const BlockHit hit =
                scan.find(pBytes, nFrom, nBlocksEnd, first, second, pair.nApart, true);
            // Takes the set bits from the lowest up; mask & (mask - 1) clears the one just tried.
            // Mask 0b10100 offers nAt + 2, then nAt + 4.
            for (std::uint32_t mask = hit.mask; mask; mask &= mask - 1)
                if (const std::size_t p = hit.nAt + static_cast<std::size_t>(__builtin_ctz(mask));
                    accept(p))
                    return p;
            // Goes on behind the block whose places were all refused.
            nFrom = hit.nAt + scan.nWidth;
        }
        for (std::size_t p = nBlocksEnd; p < nPlaces; ++p)
            if (one(p))
                return p;
        return std::nullopt;
    }
    // The leftover places are the highest, so going backward they come first. Comparing before the
    // decrement takes effect lets the loop end correctly even when nBlocksEnd is 0.
    for (std::size_t p = nPlaces; p-- > nBlocksEnd;)
        if (one(p))
            return p;
    for (std::size_t nTo = nBlocksEnd; nTo > 0;) {
        const BlockHit hit = scan.find(pBytes, 0, nTo, first, second, pair.nApart, false);
        for (std::uint32_t mask = hit.mask; mask;) {
            // Takes the highest set bit first: for mask 0b10100 there are 27 leading zeros, so bit
            // 4. The count is undefined for 0, which the loop condition rules out.
            const int nHighest = 31 - __builtin_clz(mask);
            if (const std::size_t p = hit.nAt + static_cast<std::size_t>(nHighest); accept(p))
                return p;
            mask &= ~(1u << nHighest);
        }
        // After a refused block the search goes on below it; nAt is a multiple of the width, so
        // whole blocks remain. An empty mask means that no block is left, and 0 ends the loop.
        nTo = hit.mask ? hit.nAt : 0;
    }
    return std::nullopt;
}

} // namespace wirelet
