/*
 * Spawns a program with its standard output on a pipe and collects what it writes until end of
 * file, a failed read or the deadline. Only end of file spares the child from being killed; its
 * exit status then decides bFinished. Output read so far is returned even from an unfinished run,
 * while a failed pipe or spawn gives an empty one.
 */
#include "bench/support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** ppEntry = environ; *ppEntry; ++ppEntry) {
        const std::string entry = *ppEntry;
        // The '=' stays in the name, so that "PATH=" is not taken as replaced by an added
        // "PATHS=x".
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool bReplaced = false;
        for (const std::string& added : extra)
            bReplaced = bReplaced || added.compare(0, name.size(), name) == 0;
        if (!bReplaced)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The pointers lead into the strings, which must outlive them unchanged; the closing nullptr marks
// the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

CChildRun RunChild(const std::string& path, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnvironment,
                   std::chrono::milliseconds timeout) {
    CChildRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings = Environment(extraEnvironment);
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 lacks the close-on-exec flag, so standard output survives the exec
    // while both original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int nSpawnError =
        posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go, or the read below would never see end of file.
    close(fds[1]);
    if (nSpawnError != 0) {
        close(fds[0]);
        return run;
    }
    const auto end = std::chrono::steady_clock::now() + timeout;
    bool bEnded = false;
    for (;;) {
        // Worked out anew each turn, so that the timeout bounds the whole reading and not each
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd readable{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            bEnded = n == 0;
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!bEnded)
        kill(pid, SIGKILL);
    int status = 0;
    // Collects the child after a kill as well, so that no zombie process stays behind.
    waitpid(pid, &status, 0);
    run.bFinished = bEnded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
