#include "format/LogLines.h"

#include <string_view>

void PrependLog(CString& log, const CString& text) {
    log.Insert0(text.View());
}

void PrependLog(CString& log, const char* pszText) {
    log.Insert0(pszText ? std::string_view(pszText) : std::string_view());
}
