#pragma once
// The plain model of where a text's lines start, for checking an edit box's
// line index: a line starts after CR LF, after a lone LF and after a lone CR.

#include <cstddef>
#include <string_view>
#include <vector>

inline std::vector<std::size_t> LineStartsOf(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool bLoneReturn = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (text[i] == '\n' || bLoneReturn)
            starts.push_back(i + 1);
    }
    return starts;
}
