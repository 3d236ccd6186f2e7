#pragma once
// How the vector writers of the hex dump lay out the 48 characters of a full
// line's hex field ("%02X " of sixteen bytes). The digits come in two registers of
// pairs, high digit then low digit: pairs 0 holds those of bytes 0 to 7, pairs 1
// those of bytes 8 to 15. The field is written as three registers of 16
// characters; character j belongs to byte j / 3 and is its high digit when j % 3
// is 0, its low digit when 1, and a space when 2. For field register k,
// FROM[k][r] picks from pairs r the digit for each position (0x80: none) and
// SPACES[k] holds the spaces. Internal to format/.

#include <array>
#include <cstddef>

namespace hexdump {

struct CHexFieldShuffles {
    std::array<std::array<std::array<unsigned char, 16>, 2>, 3> from;
    std::array<std::array<unsigned char, 16>, 3> spaces;
};

inline constexpr CHexFieldShuffles HEX_FIELD_SHUFFLES = [] {
    CHexFieldShuffles shuffles{};
    for (auto& field : shuffles.from)
        for (auto& pairs : field)
            pairs.fill(0x80);
    for (std::size_t j = 0; j < 48; ++j) {
        const std::size_t byte = j / 3, part = j % 3, field = j / 16, position = j % 16;
        if (part == 2)
            shuffles.spaces[field][position] = ' ';
        else
            shuffles.from[field][byte / 8][position] =
                static_cast<unsigned char>(2 * (byte % 8) + part);
    }
    return shuffles;
}();

} // namespace hexdump
