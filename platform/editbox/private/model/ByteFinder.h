#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Finding a byte string in contiguous bytes or in a clip's runs: places
// holding the needle's first and last bytes are found sixteen at a time
// (BytePairScan.h) and compared whole. A record's text is searched among its
// bytes where the needle allows it (RecordTextFinder.h), else as it is made.
// Without match case, letters fold by ASCII.

#include "model/TextClip.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace wirelet {

// What to find, and how.
struct FindTerms {
    std::string_view needle;
    bool bMatchCase = false;
    bool bForward = true;
};

// The first (forward) or last (backward) match lying wholly in bytes.
std::optional<std::size_t> FindInBytes(std::string_view bytes, const FindTerms& terms);

// The first or last match in clip that starts in [nFrom, nTo); it may end
// past nTo, and it may span the seam of two runs.
std::optional<std::size_t> FindInClip(const CTextClip& clip, std::size_t nFrom, std::size_t nTo,
                                      const FindTerms& terms);

} // namespace wirelet
