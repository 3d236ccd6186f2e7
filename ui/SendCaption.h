#pragma once
// The Send group's caption: "Send" while the send choices are the defaults;
// otherwise the mode, the line break where it applies, and how many bytes
// Send would send now, as in "Send (hex, 6 bytes)" or "Send (escapes, LF,
// 12 bytes)", or that the text can't be read as the mode says.

#include "platform/text/CString.h"
#include "ui/SendBytes.h"
#include "ui/SendChoices.h"

CString SendGroupCaption(const CSendChoices& choices, const CSendBytes& bytes);
