#include "format/LogLines.h"

void PrependLog(CString& log, const CString& text) {
    log.Insert0(text.View());
}
