#include "model/BytePairScan.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wirelet {
namespace {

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

PairByte PairByteOf(char c, bool bMatchCase) {
    const bool bFold = !bMatchCase && IsLetter(c);
    const auto fold = static_cast<std::uint8_t>(bFold ? 0x20 : 0);
    return {static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) | fold), fold};
}

bool Holds(const unsigned char* p, const PairByte& byte) {
    return (*p | byte.fold) == byte.value;
}

constexpr std::size_t kBlock = 16;

// A mask of the places [nAt, nAt + kBlock) that hold the pair.
std::uint32_t BlockMask(const unsigned char* pBytes, std::size_t nAt, const PairByte& first,
                        const PairByte& second, std::size_t nApart) {
#if defined(__SSE2__)
    const auto load = [](const unsigned char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    const auto holds = [](__m128i bytes, const PairByte& byte) {
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(byte.fold)));
        return _mm_cmpeq_epi8(folded, _mm_set1_epi8(static_cast<char>(byte.value)));
    };
    const __m128i both =
        _mm_and_si128(holds(load(pBytes + nAt), first), holds(load(pBytes + nAt + nApart), second));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        if (Holds(pBytes + nAt + i, first) && Holds(pBytes + nAt + i + nApart, second))
            mask |= 1u << i;
    return mask;
#endif
}

} // namespace

std::optional<std::size_t> ScanBytePairs(std::string_view bytes, const BytePair& pair,
                                         bool bForward,
                                         const std::function<bool(std::size_t)>& accept) {
    if (bytes.size() <= pair.nApart)
        return std::nullopt;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(bytes.data());
    const PairByte first = PairByteOf(pair.first, pair.bMatchCase);
    const PairByte second = PairByteOf(pair.second, pair.bMatchCase);
    // Places [0, nPlaces): those of whole blocks from the start are scanned
    // sixteen at a time, the few left at the end one at a time.
    const std::size_t nPlaces = bytes.size() - pair.nApart;
    const std::size_t nBlocks = nPlaces / kBlock;
    const auto one = [&](std::size_t p) {
        return Holds(pBytes + p, first) && Holds(pBytes + p + pair.nApart, second) && accept(p);
    };
    if (bForward) {
        for (std::size_t nBlock = 0; nBlock < nBlocks; ++nBlock) {
            const std::size_t nAt = nBlock * kBlock;
            for (std::uint32_t mask = BlockMask(pBytes, nAt, first, second, pair.nApart); mask;
                 mask &= mask - 1)
                if (const std::size_t p = nAt + static_cast<std::size_t>(__builtin_ctz(mask));
                    accept(p))
                    return p;
        }
        for (std::size_t p = nBlocks * kBlock; p < nPlaces; ++p)
            if (one(p))
                return p;
        return std::nullopt;
    }
    for (std::size_t p = nPlaces; p-- > nBlocks * kBlock;)
        if (one(p))
            return p;
    for (std::size_t nBlock = nBlocks; nBlock-- > 0;) {
        const std::size_t nAt = nBlock * kBlock;
        for (std::uint32_t mask = BlockMask(pBytes, nAt, first, second, pair.nApart); mask;) {
            const int nHighest = 31 - __builtin_clz(mask);
            const std::size_t p = nAt + static_cast<std::size_t>(nHighest);
            if (accept(p))
                return p;
            mask &= ~(1u << nHighest);
        }
    }
    return std::nullopt;
}

} // namespace wirelet
