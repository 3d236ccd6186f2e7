#pragma once
// What a fuzz target does when the code under test disagrees with its plain
// model: it says what differed on standard error and stops at once, so that
// libFuzzer keeps the input that led there as a crash.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

__attribute__((format(printf, 2, 3))) inline void Expect(bool bHolds, const char* pszFormat, ...) {
    if (bHolds)
        return;
    std::fputs("mismatch: ", stderr);
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(stderr, pszFormat, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}
