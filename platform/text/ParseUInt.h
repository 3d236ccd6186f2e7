#pragma once
// The rules by which a dialog field is read as an unsigned 32-bit number.

#include "platform/text/WinTypes.h"

namespace wirelet {

// Reads pszText: at most its first 31 characters count. Leading spaces and
// tabs are skipped; a minus sign then refuses; an optional plus sign and the
// decimal digits follow, a value beyond 4294967295 giving 4294967295. A value
// of 0 is refused unless the first character after the blanks is the digit 0
// (so an empty field, blanks only and text without digits are refused). Only
// spaces and tabs may follow the number. Returns TRUE and stores the value in
// nValue when accepted; FALSE leaves nValue unchanged.
BOOL ParseUnsigned(const char* pszText, UINT& nValue);

} // namespace wirelet
