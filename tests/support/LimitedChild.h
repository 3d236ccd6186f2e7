#pragma once
// Tests that run under a file-size limit, in a child process of their own
// test program, so that the limit binds nothing else. The parent test starts
// the child with the limit in an environment variable; the child test
// applies it, and skips itself when the variable is not set (when the test
// program runs it directly).

#include <chrono>
#include <cstdint>
#include <string>

// In the child: the limit in the variable named pszVariable, applied as the
// process's file-size limit. 0 when the variable is not set or the limit
// could not be applied: the child's test then skips, and its parent sees
// no test pass.
std::uint64_t ApplyFileSizeLimitFrom(const char* pszVariable);

struct ChildOutcome {
    // The child ended by itself, with 0, having passed exactly one test.
    bool bPassedOne = false;
    // What it wrote (standard output and error together).
    std::string output;
};

// In the parent: runs this test program's tests that pszFilter names (a
// gtest filter) in a child process whose variable pszVariable holds nLimit,
// offscreen, and waits up to timeout for it.
ChildOutcome RunUnderFileSizeLimit(const char* pszFilter, const char* pszVariable,
                                   std::uint64_t nLimit, std::chrono::milliseconds timeout);
