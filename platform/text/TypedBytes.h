#pragma once
// Bytes typed as hex digits, two to a byte, in either case: "7E 7E", "0d0a",
// "DE AD  BE EF" and "7e7E" all read as bytes. What people paste from other
// tools reads too: the pairs may be parted by spacing, line breaks, commas,
// colons or hyphens ("7E:01", "7e-01", "7E, 01"), and a pair may have "0x"
// before it ("0x7E 0x01", "0x7E,0x01").

#include <cstddef>
#include <string>
#include <string_view>

namespace wirelet {

struct TypedBytes {
    enum class Problem {
        None,
        // Nothing but spacing and separators.
        Empty,
        // A character that is neither a hex digit, spacing nor a separator,
        // at nAt.
        NotAHexDigit,
        // One hex digit too few for whole bytes: the digit at nAt has no
        // second one.
        OddDigitCount,
    };
    std::string bytes;
    Problem problem = Problem::None;
    // Where the problem is: a character's index in the typed text (a byte
    // offset for bytes, a character's for characters).
    std::size_t nAt = 0;
};

// The typed text as characters.
TypedBytes ReadTypedBytes(std::u32string_view typed);
// The typed text as our bytes: UTF-8, where a no-break space (C2 A0) is
// spacing and any other character beyond ASCII is refused at its first byte.
TypedBytes ReadTypedBytes(std::string_view typed);

} // namespace wirelet
