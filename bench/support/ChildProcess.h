#pragma once
// Runs a program as a child process and reads what it writes to its standard
// output, with a deadline.

#include <chrono>
#include <string>
#include <vector>

struct CChildRun {
    bool bFinished = false; // it ended by itself, with exit code 0, in time
    std::string output;     // its standard output
};

// Starts the program at path with the given arguments (argv[0] first) and
// environment entries ("NAME=value") added to this process's (replacing any
// of the same name), waits until it ends, and collects its output. A child
// that is still running at the deadline is killed.
CChildRun RunChild(const std::string& path, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnvironment,
                   std::chrono::milliseconds timeout);
