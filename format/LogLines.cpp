#include "format/LogLines.h"

#include <string_view>

void PrependLog(CString& log, const CString& text) {
    log.InsertText0(text.Share(), 0, text.GetLength());
}

void PrependLog(CString& log, const char* pszText) {
    log.Insert0(pszText ? std::string_view(pszText) : std::string_view());
}

bool PrependReceived(CString& log, std::string_view header, std::string_view text) {
    // Once the room is there, putting text in front allocates nothing.
    if (!log.ReserveFront(header.size() + text.size() + 2 + LOG_LINE_ROOM))
        return false;
    log.Insert0("\r\n");
    log.Insert0(text);
    log.Insert0(header);
    return true;
}

bool PrependReceived(CString& log, std::string_view header, const CRecord& read) {
    // Once the room is there, putting the read in front allocates nothing.
    if (!log.ReserveFront(header.size() + 2 + LOG_LINE_ROOM, 1))
        return false;
    log.Insert0("\r\n");
    log.InsertRecord0(read);
    log.Insert0(header);
    return true;
}
