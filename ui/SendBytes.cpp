/*
 * Turns the text into bytes, or into a refusal that says what could not be read and where.
 * MakeSendBytes picks the reader: FromHex leaves the parsing to ReadTypedBytes, while FromText
 * walks the text once, replacing line breaks and, if asked, escapes. Both report a problem through
 * Refused, which leaves m_strBytes empty, so a caller has to test IsRefused before using the
 * bytes. WhereIs finds lines with the same BreakLength that FromText uses, so the two agree on
 * what a break is.
 */
#include "ui/SendBytes.h"

#include "platform/text/ByteRules.h"
#include "platform/text/TypedBytes.h"

#include <string>
#include <string_view>

namespace {

const char* const kHexExample = "type the bytes as pairs of hex digits, such as 7E 01 00 05 or "
                                "0x7E,0x01.";
const char* const kEscapeList = "the escapes are \\r \\n \\t \\0 \\\\ and \\x with two hex "
                                "digits, such as \\x7E.";

// The length of the line break at text[i]: 2 for CR LF, 1 for a CR or an LF
// alone, 0 for any other byte.
std::size_t BreakLength(std::string_view text, std::size_t i) {
    // A CR at the very end has no byte after it to look at and counts as a break of 1.
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return text[i] == '\n' ? 1 : 0;
}

// Where byte nAt of text is, for a person: "position 7" in a text of one
// line, "line 2, position 5" in a longer one.
CString WhereIs(std::string_view text, std::size_t nAt) {
    std::size_t nLine = 1;
    std::size_t nLineStart = 0;
    bool bMoreLines = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t nBreak = BreakLength(text, i);
        if (nBreak == 0) {
            ++i;
            continue;
        }
        bMoreLines = true;
        i += nBreak;
        if (i <= nAt) {
            ++nLine;
            nLineStart = i;
        }
    }
    // Characters are counted, not bytes: after a single two-byte UTF-8 character nAt is 2 and the
    // position is also 2.
    std::size_t nPosition = 1;
    for (std::size_t i = nLineStart; i < nAt; ++i)
        nPosition += wirelet::IsContinuationByte(text[i]) ? 0 : 1;
    CString strWhere;
    if (bMoreLines)
        strWhere.Format("line %zu, position %zu", nLine, nPosition);
    else
        strWhere.Format("position %zu", nPosition);
    return strWhere;
}

// The character that starts at byte nAt of text, whole.
std::string_view CharacterAt(std::string_view text, std::size_t nAt) {
    std::size_t nEnd = nAt + 1;
    while (nEnd < text.size() && wirelet::IsContinuationByte(text[nEnd]))
        ++nEnd;
    return text.substr(nAt, nEnd - nAt);
}

// "<what> at <where> <problem>: <help>".
CSendBytes Refused(const CString& strWhat, std::string_view text, std::size_t nAt,
                   const char* pszProblem, const char* pszHelp) {
    CSendBytes result;
    result.m_strRefusal.Format("%s at %s %s: %s", strWhat.GetString(),
                               WhereIs(text, nAt).GetString(), pszProblem, pszHelp);
    return result;
}

CString Quoted(std::string_view what) {
    return "\"" + CString(what) + "\"";
}

CSendBytes FromHex(std::string_view text) {
    const wirelet::TypedBytes read = wirelet::ReadTypedBytes(text);
    switch (read.problem) {
    case wirelet::TypedBytes::Problem::NotAHexDigit:
        return Refused(Quoted(CharacterAt(text, read.nAt)), text, read.nAt, "is not a hex digit",
                       kHexExample);
    case wirelet::TypedBytes::Problem::OddDigitCount:
        return Refused(Quoted(CharacterAt(text, read.nAt)), text, read.nAt,
                       "has no second hex digit", kHexExample);
    // Empty is not refused but goes on with None, to a result made from read.bytes.
    case wirelet::TypedBytes::Problem::Empty:
    case wirelet::TypedBytes::Problem::None:
        break;
    }
    CSendBytes result;
    result.m_strBytes = CString(read.bytes);
    return result;
}

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The byte a simple escape (the letter after the backslash) stands for; -1
// for a letter that is none.
int SimpleEscape(char ch) {
    switch (ch) {
    case 'r':
        return '\r';
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case '0':
        // This is 0, a valid result, so the caller has to test for >= 0 rather than for nonzero.
        return '\0';
    case '\\':
        return '\\';
    default:
        return -1;
    }
}

std::string_view BreakBytes(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    // CrLf gives nothing here, as None does; FromText copies the break itself for that choice and
    // must not ask for it here.
    case LineBreak::None:
    case LineBreak::CrLf:
        break;
    }
    return {};
}

// The text's bytes with its line breaks as chosen, its escapes read when
// bEscapes.
CSendBytes FromText(std::string_view text, LineBreak lineBreak, bool bEscapes) {
    std::string bytes;
    // Enough for the whole result: a break stays as it is or becomes at most one byte, and an
    // escape shrinks to one.
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t nBreak = BreakLength(text, i)) {
            bytes += lineBreak == LineBreak::CrLf ? text.substr(i, nBreak) : BreakBytes(lineBreak);
            i += nBreak;
            continue;
        }
        if (!bEscapes || text[i] != '\\') {
            bytes += text[i++];
            continue;
        }
        // Has to come before text[i + 1] is read below, as the backslash may be the last byte.
        if (i + 1 == text.size() || BreakLength(text, i + 1) != 0)
            return Refused("A backslash", text, i, "ends the line", kEscapeList);
        const char chLetter = text[i + 1];
        if (const int nByte = SimpleEscape(chLetter); nByte >= 0) {
            bytes += static_cast<char>(nByte);
            i += 2;
            continue;
        }
        if (chLetter != 'x')
            return Refused(Quoted(text.substr(i, 1 + CharacterAt(text, i + 1).size())), text, i,
                           "is not an escape", kEscapeList);
        // A missing digit counts as a wrong one. For \x7E nHigh is 7 and nLow is 14, and 7 << 4 |
        // 14 is 126, the byte 7E.
        const int nHigh = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        const int nLow = i + 3 < text.size() ? HexValue(text[i + 3]) : -1;
        if (nHigh < 0 || nLow < 0) {
            // Quotes \x alone when the first digit is bad, and \x7 when just the second is.
            const std::size_t nWritten = nHigh < 0 ? 2 : 3;
            return Refused(Quoted(text.substr(i, nWritten)), text, i, "needs two hex digits",
                           kEscapeList);
        }
        bytes += static_cast<char>(nHigh << 4 | nLow);
        i += 4;
    }
    CSendBytes result;
    result.m_strBytes = CString(bytes);
    return result;
}

} // namespace

CSendBytes MakeSendBytes(const CString& strText, const CSendChoices& choices) {
    switch (choices.m_sendAs) {
    case SendAs::Hex:
        return FromHex(strText.View());
    case SendAs::Escapes:
        return FromText(strText.View(), choices.m_lineBreak, true);
    case SendAs::Text:
        break;
    }
    // The plain send: the box's bytes as they are, shared rather than copied.
    if (choices.m_lineBreak == LineBreak::CrLf)
        return {strText, {}};
    return FromText(strText.View(), choices.m_lineBreak, false);
}
