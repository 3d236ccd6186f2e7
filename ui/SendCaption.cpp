/*
 * Composes the caption in pieces: the mode, then the line break, then the size or the refusal,
 * which also closes the bracket. The caller makes the bytes from the same choices beforehand; here
 * they are only measured.
 */
#include "ui/SendCaption.h"

namespace {

const char* ModeName(SendAs sendAs) {
    switch (sendAs) {
    case SendAs::Escapes:
        return "escapes";
    case SendAs::Hex:
        return "hex";
    case SendAs::Text:
        break;
    }
    return "text";
}

const char* LineBreakName(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::Lf:
        return "LF";
    case LineBreak::Cr:
        return "CR";
    case LineBreak::None:
        return "no line breaks";
    case LineBreak::CrLf:
        break;
    }
    return "CR LF";
}

} // namespace

CString SendGroupCaption(const CSendChoices& choices, const CSendBytes& bytes) {
    // Returns before bytes is looked at, so ShowSendChoices can pass an empty one for the
    // defaults.
    if (choices.IsDefault())
        return "Send";
    CString strCaption = CString("Send (") + ModeName(choices.m_sendAs);
    // Hex digits have no line breaks of their own to send.
    if (choices.m_sendAs != SendAs::Hex && choices.m_lineBreak != LineBreak::CrLf)
        strCaption += CString(", ") + LineBreakName(choices.m_lineBreak);
    // Has to be tested before the size, since a refusal leaves the bytes empty and would read as 0
    // bytes.
    if (bytes.IsRefused()) {
        strCaption += ", not readable)";
        return strCaption;
    }
    const std::size_t nBytes = bytes.m_strBytes.GetLength();
    CString strCount;
    strCount.Format(", %zu %s)", nBytes, nBytes == 1 ? "byte" : "bytes");
    return strCaption + strCount;
}
