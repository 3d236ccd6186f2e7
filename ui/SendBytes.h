#pragma once
// The bytes that Send sends for the send box's text under the send choices,
// or why the text can't be read as the choice says: the reason, and where in
// the text it is ("line 2, position 5"; positions count characters from 1).
// Text: the text's bytes. Escapes: the same, with \r \n \t \0 \\ and \xHH
// (two hex digits, either case) standing for their bytes; anything else after
// a backslash is refused. Hex: pairs of hex digits with any spacing, line
// breaks and the separators of platform/text/TypedBytes.h; anything else is
// refused. In the Text and Escapes modes each line break of the text (CR LF,
// or a CR or an LF alone) goes out as the choice says, where CR LF keeps the
// break as the box holds it; a break written as an escape is a byte like any
// other. In the Hex mode the line breaks only part pairs.

#include "platform/text/CString.h"
#include "ui/SendChoices.h"

struct CSendBytes {
    CString m_strBytes;
    // Empty when the text was read.
    CString m_strRefusal;

    bool IsRefused() const { return !m_strRefusal.IsEmpty(); }
};

CSendBytes MakeSendBytes(const CString& strText, const CSendChoices& choices);
