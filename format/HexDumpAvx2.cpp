// The hex dump's full-line writer for x86 processors with AVX2: two lines at a
// time, one in each 128-bit half of the 256-bit registers, each line stored in
// three writes after its offset field. Builds for other processors have none.

#include "format/HexDumpShuffles.h"
#include "format/HexDumpText.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace hexdump {
namespace {

// The same 16 bytes in both halves.
__attribute__((target("avx2"))) inline __m256i Load2(const void* p) {
    // The load is unaligned because the tables and temporaries passed in promise no 16-byte
    // alignment. Both halves need the same copy since a byte shuffle looks up only within its own
    // half.
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(p)));
}

__attribute__((target("avx2"))) inline void Store(char* p, __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), value);
}

__attribute__((target("avx2"))) inline void Store(char* p, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

} // namespace

bool Avx2Available() {
    // Asked at run time: only the functions marked with the target attribute use AVX2
    // instructions, so the rest of the program still starts on older processors.
    return __builtin_cpu_supports("avx2");
}

// The digits value must suit every offset in the block. With four digits only the low 16 bits are
// written, so 0x10000 would show as 0000.
__attribute__((target("avx2"))) char* WriteFullLinesAvx2(char* p, const unsigned char* src,
                                                         std::uint32_t offset, std::size_t count,
                                                         int digits) {
    const CHexFieldShuffles& shuffles = HEX_FIELD_SHUFFLES;
    const __m256i hexDigits = Load2(HEX_DIGITS);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i dots = _mm256_set1_epi8('.');
    // Adding 0x60 moves 0x20..0x7E to 0x80..0xDE, the signed bytes below 0xDF.
    const __m256i shift = _mm256_set1_epi8(0x60);
    const __m256i firstHidden = _mm256_set1_epi8(static_cast<char>(0xDF));
    const __m256i fillSpaces =
        Load2(std::array<char, 16>{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}.data());
    const __m256i lineEnd =
        Load2(std::array<char, 16>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\r', '\n'}.data());
    // Field 0 covers bytes 0 to 5 and field 2 bytes 10 to 15, so each draws on one pairs register.
    // Field 1 covers bytes 5 to 10 and needs both.
    const __m256i field0From0 = Load2(shuffles.from[0][0].data());
    const __m256i field1From0 = Load2(shuffles.from[1][0].data());
    const __m256i field1From1 = Load2(shuffles.from[1][1].data());
    const __m256i field2From1 = Load2(shuffles.from[2][1].data());
    const __m256i spaces0 = Load2(shuffles.spaces[0].data());
    const __m256i spaces1 = Load2(shuffles.spaces[1].data());
    const __m256i spaces2 = Load2(shuffles.spaces[2].data());

    for (; count >= 2; count -= 2, src += 2 * BYTES_PER_LINE, offset += 2 * BYTES_PER_LINE) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        // The shift works on 16-bit units, so bits of the neighbouring byte slide in and the mask
        // must drop them: 0x61 gives index 6.
        const __m256i high =
            _mm256_shuffle_epi8(hexDigits, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
        const __m256i low = _mm256_shuffle_epi8(hexDigits, _mm256_and_si256(bytes, nibble));
        const __m256i pairs0 = _mm256_unpacklo_epi8(high, low);
        const __m256i pairs1 = _mm256_unpackhi_epi8(high, low);
        // A shuffle index of 0x80 yields zero, which lets the OR drop the spaces into those gaps.
        const __m256i field0 = _mm256_or_si256(_mm256_shuffle_epi8(pairs0, field0From0), spaces0);
        const __m256i field1 =
            _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(pairs0, field1From0),
                                            _mm256_shuffle_epi8(pairs1, field1From1)),
                            spaces1);
        const __m256i field2 = _mm256_or_si256(_mm256_shuffle_epi8(pairs1, field2From1), spaces2);
        // The comparison is signed: 0x41 becomes 0xA1 (-95), below 0xDF (-33), and is shown; 0x7F
        // becomes 0xDF and 0x80 becomes 0xE0 (-32), so both turn into dots.
        const __m256i shown = _mm256_cmpgt_epi8(firstHidden, _mm256_add_epi8(bytes, shift));
        const __m256i ascii = _mm256_blendv_epi8(dots, bytes, shown);
        // Ten fill spaces and the column's first six characters, then (overlapping)
        // its last fourteen and CR LF.
        const __m256i tail0 = _mm256_or_si256(_mm256_bslli_epi128(ascii, 10), fillSpaces);
        const __m256i tail1 = _mm256_or_si256(_mm256_bsrli_epi128(ascii, 2), lineEnd);

        // The offset field goes first because the short form stores two bytes too many, which the
        // hex field then overwrites.
        char* first = digits == MIN_OFFSET_DIGITS ? WriteShortOffsetField(p, offset)
                                                  : WriteOffsetField(p, offset, digits);
        // Selector 0x20 joins the low halves, the first line's; 0x31 below joins the high halves,
        // the second line's.
        Store(first, _mm256_permute2x128_si256(field0, field1, 0x20));
        Store(first + 32, _mm256_permute2x128_si256(field2, tail0, 0x20));
        // Starts at 60 so that it ends exactly at 76, the line's end; characters 60 to 63 are
        // written twice with equal values.
        Store(first + 60, _mm256_castsi256_si128(tail1));
        p = first + FULL_LINE_BODY;
        char* second = digits == MIN_OFFSET_DIGITS
                           ? WriteShortOffsetField(p, offset + BYTES_PER_LINE)
                           : WriteOffsetField(p, offset + BYTES_PER_LINE, digits);
        Store(second, _mm256_permute2x128_si256(field0, field1, 0x31));
        Store(second + 32, _mm256_permute2x128_si256(field2, tail0, 0x31));
        Store(second + 60, _mm256_extracti128_si256(tail1, 1));
        p = second + FULL_LINE_BODY;
    }
    // At most one line is left, and src and offset already point at it.
    return count ? WriteFullLinesSsse3(p, src, offset, count, digits) : p;
}

} // namespace hexdump

#else

namespace hexdump {

bool Avx2Available() {
    return false;
}

// Writes nothing and hands back p, so callers must ask Avx2Available first.
char* WriteFullLinesAvx2(char* p, const unsigned char*, std::uint32_t, std::size_t, int) {
    return p;
}

} // namespace hexdump

#endif
