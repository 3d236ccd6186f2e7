#pragma once
// The system's own message text for an error code, in the user's language.

#include "platform/text/CString.h"

// The text the C library gives for the errno-style code nError in the user's
// locale; "Error <n>" when it has none.
CString FormatSystemMessage(int nError);
