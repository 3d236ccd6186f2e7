#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// How many units a screen reader counts for a stretch of an edit text (see
// ReaderText.h), without making the text of the records in it: a record's
// lines are ASCII, each ending in CR LF, so its units follow from its
// length and its lines.

#include "model/EditText.h"

#include <cstddef>

namespace wirelet {

// The reader units of bytes [nFrom, nTo) of text, both clean cuts.
std::size_t CountTextReaderUnits(const CEditText& text, std::size_t nFrom, std::size_t nTo);

} // namespace wirelet
