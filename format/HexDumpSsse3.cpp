// The hex dump's full-line writer for x86 processors with SSSE3: a line's sixteen
// bytes become hex digits and ASCII characters in 128-bit registers, stored in
// five writes after the offset field. Builds for other processors have none.

#include "format/HexDumpShuffles.h"
#include "format/HexDumpText.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace hexdump {
namespace {

__attribute__((target("ssse3"))) inline __m128i Load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

__attribute__((target("ssse3"))) inline void Store(char* p, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

} // namespace

bool Ssse3Available() {
    return __builtin_cpu_supports("ssse3");
}

__attribute__((target("ssse3"))) char* WriteFullLinesSsse3(char* p, const unsigned char* src,
                                                           std::uint32_t offset, std::size_t count,
                                                           int digits) {
    const CHexFieldShuffles& shuffles = HEX_FIELD_SHUFFLES;
    const __m128i hexDigits = Load(HEX_DIGITS);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i dots = _mm_set1_epi8('.');
    // Adding 0x60 moves 0x20..0x7E to 0x80..0xDE, the signed bytes below 0xDF.
    const __m128i shift = _mm_set1_epi8(0x60);
    const __m128i firstHidden = _mm_set1_epi8(static_cast<char>(0xDF));
    const __m128i fillSpaces =
        _mm_setr_epi8(' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 0, 0, 0);
    const __m128i lineEnd = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\r', '\n');
    const __m128i field0From0 = Load(shuffles.from[0][0].data());
    const __m128i field1From0 = Load(shuffles.from[1][0].data());
    const __m128i field1From1 = Load(shuffles.from[1][1].data());
    const __m128i field2From1 = Load(shuffles.from[2][1].data());
    const __m128i spaces0 = Load(shuffles.spaces[0].data());
    const __m128i spaces1 = Load(shuffles.spaces[1].data());
    const __m128i spaces2 = Load(shuffles.spaces[2].data());

    for (; count; --count, src += BYTES_PER_LINE, offset += BYTES_PER_LINE) {
        p = digits == MIN_OFFSET_DIGITS ? WriteShortOffsetField(p, offset)
                                        : WriteOffsetField(p, offset, digits);
        const __m128i bytes = Load(src);
        const __m128i high =
            _mm_shuffle_epi8(hexDigits, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
        const __m128i low = _mm_shuffle_epi8(hexDigits, _mm_and_si128(bytes, nibble));
        const __m128i pairs0 = _mm_unpacklo_epi8(high, low);
        const __m128i pairs1 = _mm_unpackhi_epi8(high, low);
        const __m128i field0 = _mm_or_si128(_mm_shuffle_epi8(pairs0, field0From0), spaces0);
        const __m128i field1 = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(pairs0, field1From0),
                                                         _mm_shuffle_epi8(pairs1, field1From1)),
                                            spaces1);
        const __m128i field2 = _mm_or_si128(_mm_shuffle_epi8(pairs1, field2From1), spaces2);
        const __m128i shown = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), firstHidden);
        const __m128i ascii =
            _mm_or_si128(_mm_and_si128(shown, bytes), _mm_andnot_si128(shown, dots));
        // The last 28 characters in two overlapping stores: ten fill spaces and the
        // column's first six characters, then its last fourteen and CR LF.
        Store(p, field0);
        Store(p + 16, field1);
        Store(p + 32, field2);
        Store(p + 48, _mm_or_si128(_mm_slli_si128(ascii, 10), fillSpaces));
        Store(p + 60, _mm_or_si128(_mm_srli_si128(ascii, 2), lineEnd));
        p += FULL_LINE_BODY;
    }
    return p;
}

} // namespace hexdump

#else

namespace hexdump {

bool Ssse3Available() {
    return false;
}

char* WriteFullLinesSsse3(char* p, const unsigned char*, std::uint32_t, std::size_t, int) {
    return p;
}

} // namespace hexdump

#endif
