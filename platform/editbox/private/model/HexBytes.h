#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Bytes typed as hex digits, two to a byte, in either case, with any
// spacing: "7E 7E", "0d0a", "DE AD  BE EF" and "7e7E" all read as bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace wirelet {

struct TypedBytes {
    enum class Problem {
        None,
        // Nothing but spacing.
        Empty,
        // A character that is neither a hex digit nor spacing, at nAt.
        NotAHexDigit,
        // One hex digit too few for whole bytes.
        OddDigitCount,
    };
    std::string bytes;
    Problem problem = Problem::None;
    std::size_t nAt = 0;
};

TypedBytes ReadTypedBytes(std::u32string_view typed);

} // namespace wirelet
