/*
 * Walks one index over the capped text, past blanks, sign, digits and blanks again, and stores a
 * value only once it has reached the end.
 */
#include "platform/text/ParseUInt.h"

#include <cstdint>
#include <string_view>

BOOL wirelet::ParseUnsigned(const char* pszText, UINT& nValue) {
    constexpr std::size_t kMaxChars = 31;
    constexpr std::uint64_t kMax = 4294967295u;
    std::string_view text = pszText ? std::string_view(pszText) : std::string_view();
    text = text.substr(0, kMaxChars);

    auto isBlank = [](char ch) { return ch == ' ' || ch == '\t'; };
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '-')
        return FALSE;
    const char chFirst = i < text.size() ? text[i] : '\0';
    if (chFirst == '+')
        ++i;
    std::uint64_t nRead = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        nRead = nRead * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Clamping at each digit keeps the next step at or below 42949672959, so 64 bits cannot
        // overflow.
        if (nRead > kMax)
            nRead = kMax; // saturates; more digits keep it there
        ++i;
    }
    // chFirst is the sign when there is one, so "+5" passes but "+0" is refused.
    if (nRead == 0 && chFirst != '0')
        return FALSE;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i != text.size())
        return FALSE;
    nValue = static_cast<UINT>(nRead);
    return TRUE;
}
