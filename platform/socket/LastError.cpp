/*
 * Keeps one error number per thread, zero until that thread sets one.
 */
#include "platform/socket/LastError.h"

namespace {
thread_local int t_nLastError = 0;
}

int GetLastError() {
    return t_nLastError;
}
void SetLastError(int nError) {
    t_nLastError = nError;
}
