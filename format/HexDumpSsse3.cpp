// The hex dump's full-line writer for x86 processors with SSSE3: one line's
// sixteen bytes are turned into hex digits and ASCII characters in 128-bit
// registers and stored in five writes. The processor is asked at run time;
// builds for other processors have no such writer.

#include "format/HexDumpText.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>

namespace hexdump {
namespace {

// The 48 characters of the hex field, "%02X " of sixteen bytes, come as three
// registers of 16. Character j belongs to byte j / 3: its high digit when j % 3 is
// 0, its low digit when 1, a space when 2. For each register these tables say
// which byte's high digit and low digit (0x80: none) goes to each position, and
// where the spaces are.
struct CHexFieldShuffle {
    std::array<std::array<unsigned char, 16>, 3> high;
    std::array<std::array<unsigned char, 16>, 3> low;
    std::array<std::array<unsigned char, 16>, 3> spaces;
};

constexpr CHexFieldShuffle HEX_FIELD_SHUFFLE = [] {
    CHexFieldShuffle shuffle{};
    for (std::size_t j = 0; j < 48; ++j) {
        const auto byte = static_cast<unsigned char>(j / 3);
        const std::size_t part = j % 3;
        shuffle.high[j / 16][j % 16] = part == 0 ? byte : 0x80;
        shuffle.low[j / 16][j % 16] = part == 1 ? byte : 0x80;
        shuffle.spaces[j / 16][j % 16] = part == 2 ? ' ' : 0;
    }
    return shuffle;
}();

__attribute__((target("ssse3"))) inline __m128i Load(const std::array<unsigned char, 16>& a) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data()));
}

} // namespace

bool Ssse3Available() {
    return __builtin_cpu_supports("ssse3");
}

__attribute__((target("ssse3"))) char* WriteFullLinesSsse3(char* p, const unsigned char* src,
                                                           std::uint32_t offset, std::size_t count,
                                                           int digits) {
    const __m128i hexDigits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(HEX_DIGITS));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i spaces = _mm_set1_epi8(' ');
    const __m128i dots = _mm_set1_epi8('.');
    // Adding 0x60 moves 0x20..0x7E to 0x80..0xDE, the signed bytes below 0xDF.
    const __m128i shift = _mm_set1_epi8(0x60);
    const __m128i firstHidden = _mm_set1_epi8(static_cast<char>(0xDF));
    const __m128i high0 = Load(HEX_FIELD_SHUFFLE.high[0]);
    const __m128i high1 = Load(HEX_FIELD_SHUFFLE.high[1]);
    const __m128i high2 = Load(HEX_FIELD_SHUFFLE.high[2]);
    const __m128i low0 = Load(HEX_FIELD_SHUFFLE.low[0]);
    const __m128i low1 = Load(HEX_FIELD_SHUFFLE.low[1]);
    const __m128i low2 = Load(HEX_FIELD_SHUFFLE.low[2]);
    const __m128i spaces0 = Load(HEX_FIELD_SHUFFLE.spaces[0]);
    const __m128i spaces1 = Load(HEX_FIELD_SHUFFLE.spaces[1]);
    const __m128i spaces2 = Load(HEX_FIELD_SHUFFLE.spaces[2]);

    for (; count; --count, src += BYTES_PER_LINE, offset += BYTES_PER_LINE) {
        p = WriteOffsetField(p, offset, digits);
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i high =
            _mm_shuffle_epi8(hexDigits, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
        const __m128i low = _mm_shuffle_epi8(hexDigits, _mm_and_si128(bytes, nibble));
        const __m128i field0 = _mm_or_si128(
            _mm_or_si128(_mm_shuffle_epi8(high, high0), _mm_shuffle_epi8(low, low0)), spaces0);
        const __m128i field1 = _mm_or_si128(
            _mm_or_si128(_mm_shuffle_epi8(high, high1), _mm_shuffle_epi8(low, low1)), spaces1);
        const __m128i field2 = _mm_or_si128(
            _mm_or_si128(_mm_shuffle_epi8(high, high2), _mm_shuffle_epi8(low, low2)), spaces2);
        const __m128i shown = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), firstHidden);
        const __m128i ascii =
            _mm_or_si128(_mm_and_si128(shown, bytes), _mm_andnot_si128(shown, dots));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), field0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), field1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), field2);
        // Sixteen spaces: ten fill spaces, the rest overwritten by the ASCII column.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48), spaces);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 58), ascii);
        p[74] = '\r';
        p[75] = '\n';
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

char* WriteFullLinesSsse3(char* p, const unsigned char* src, std::uint32_t offset,
                          std::size_t count, int digits) {
    return WriteFullLinesPortable(p, src, offset, count, digits);
}

} // namespace hexdump

#endif
