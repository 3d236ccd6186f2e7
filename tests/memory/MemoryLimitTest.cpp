// A flood larger than the address space allows: the window, in a process of
// its own under an address-space limit, keeps every byte, either in its log
// or waiting in the connection, tells the user once, and slows the peer; once
// the log is emptied, the rest arrives.
//
// The window runs in a child process (this program again, with --child): a
// limit on address space is the process's own, and the test must watch the
// process from outside. This program is built without the sanitizers, which
// reserve far more address space than any limit here.

#include "platform/text/CString.h"
#include "platform/window/FrameworkStart.h"
#include "tests/memory/support/AddressSpace.h"
#include "tests/memory/support/DumpBytes.h"
#include "tests/memory/support/LimitedWindow.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
// What the window may take beyond its size once open. Reads keep 256 MB free
// of it, and a read is let through only with room for its peak, so its log
// holds some 200 MB of dump, about 36 MB received: the flood runs the window
// short twice. WIRELET_MEMORY_LIMIT_MB (an address-space limit of that many
// MB, as prlimit --as sets it) and WIRELET_MEMORY_FLOOD_MB try other sizes.
constexpr std::uint64_t kHeadroom = 700 * kMB;
constexpr std::size_t kDefaultFlood = 90 * kMB;

std::uint64_t MegabytesFromEnvironment(const char* pszName, std::uint64_t nDefault) {
    const char* pszValue = std::getenv(pszName);
    return pszValue ? std::stoull(pszValue) * kMB : nDefault;
}

const std::size_t kFlood = MegabytesFromEnvironment("WIRELET_MEMORY_FLOOD_MB", kDefaultFlood);

char PatternAt(std::size_t i) {
    return static_cast<char>((i * 2654435761u) >> 13);
}

std::string PatternBetween(std::size_t nFrom, std::size_t nTo) {
    std::string bytes(nTo - nFrom, '\0');
    for (std::size_t i = nFrom; i < nTo; ++i)
        bytes[i - nFrom] = PatternAt(i);
    return bytes;
}

// The window's process, its standard streams piped to the test.
class CChildWindow {
public:
    bool Start(const char* pszSelf) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        // A limit of its own, or the headroom over the window's size.
        const std::uint64_t nLimit = MegabytesFromEnvironment("WIRELET_MEMORY_LIMIT_MB", 0);
        std::string limit = nLimit ? "=" : "";
        limit += std::to_string(nLimit ? nLimit : kHeadroom);
        char* argv[] = {const_cast<char*>(pszSelf), const_cast<char*>("--child"),
                        const_cast<char*>(limit.c_str()), nullptr};
        const bool bStarted = posix_spawn(&m_pid, pszSelf, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_nIn = toChild[1];
        m_nOut = fromChild[0];
        return bStarted;
    }
    ~CChildWindow() {
        close(m_nIn);
        close(m_nOut);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    void Tell(const char* pszLine) { ASSERT_GT(write(m_nIn, pszLine, std::strlen(pszLine)), 0); }

    // The next line the window says, if one comes within nWaitMs.
    std::optional<std::string> NextLine(int nWaitMs) {
        for (;;) {
            if (const auto nEnd = m_said.find('\n'); nEnd != std::string::npos) {
                std::string line = m_said.substr(0, nEnd);
                m_said.erase(0, nEnd + 1);
                return line;
            }
            pollfd wait = {m_nOut, POLLIN, 0};
            char chunk[256];
            if (poll(&wait, 1, nWaitMs) <= 0)
                return std::nullopt;
            const ssize_t n = read(m_nOut, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            m_said.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The next line that starts with word, with what follows it.
    std::optional<std::string> Await(const std::string& word, int nWaitMs = 60000) {
        while (const auto line = NextLine(nWaitMs)) {
            if (line->starts_with(word + " "))
                return line->substr(word.size() + 1);
            if (*line == word)
                return std::string();
            m_others.push_back(*line);
        }
        return std::nullopt;
    }

    // How many lines were exactly line, among those Await passed over.
    int Passed(const std::string& line) const {
        return static_cast<int>(std::count(m_others.begin(), m_others.end(), line));
    }

private:
    pid_t m_pid = -1;
    int m_nIn = -1;
    int m_nOut = -1;
    std::string m_said;
    std::vector<std::string> m_others;
};

int ConnectTo(unsigned nPort) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(nPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// Sends the pattern from nSent on until all kFlood bytes are sent or the
// peer takes nothing more within nWaitMs; returns how far it got.
std::size_t SendPattern(int fd, std::size_t nSent, int nWaitMs) {
    std::string chunk;
    while (nSent < kFlood) {
        pollfd wait = {fd, POLLOUT, 0};
        if (poll(&wait, 1, nWaitMs) <= 0)
            break;
        chunk = PatternBetween(nSent, std::min(kFlood, nSent + kMB));
        const ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n < 0)
            break;
        nSent += static_cast<std::size_t>(n);
    }
    return nSent;
}

struct LogFigures {
    std::size_t nCount = 0;
    std::uint64_t nHash = 0;
};

LogFigures ParseLog(const std::string& text) {
    LogFigures figures;
    figures.nCount = std::stoull(text);
    figures.nHash = std::stoull(text.substr(text.find(' ') + 1));
    return figures;
}

const char* g_pszSelf = nullptr;

} // namespace

TEST(MemoryLimit, AFloodBeyondTheAddressSpaceIsKeptWholeAndSlowsThePeerUntilTheLogIsEmptied) {
    CChildWindow window;
    ASSERT_TRUE(window.Start(g_pszSelf));
    const auto port = window.Await("PORT");
    ASSERT_TRUE(port) << "the window did not start listening";
    const int fd = ConnectTo(static_cast<unsigned>(std::stoul(*port)));
    ASSERT_GE(fd, 0);

    // Each time the window runs short it says so and reads nothing more, so
    // the peer's sending comes to a stop; the log is then read, emptied, and
    // the peer goes on. The logs, one after the other, hold the whole
    // stream: nothing missing, nothing doubled.
    std::size_t nSent = 0;
    std::size_t nLogged = 0;
    int nShortages = 0;
    for (;;) {
        nSent = SendPattern(fd, nSent, 3000);
        if (nSent == kFlood)
            break;
        ++nShortages;
        window.Tell("EMPTY\n");
        const auto log = window.Await("LOG");
        ASSERT_TRUE(log) << "the window did not answer";
        ASSERT_TRUE(window.Await("EMPTIED"));
        const LogFigures kept = ParseLog(*log);
        ASSERT_GT(kept.nCount, 0u) << "stopped with nothing logged";
        EXPECT_EQ(kept.nHash, HashBytes(PatternBetween(nLogged, nLogged + kept.nCount)));
        nLogged += kept.nCount;
    }
    RecordProperty("Shortages", nShortages);
    EXPECT_GE(nShortages, 1) << "the peer was never slowed";
    close(fd);
    const auto last = window.Await("LOG");
    ASSERT_TRUE(last) << "the window never logged the close";
    const LogFigures rest = ParseLog(*last);
    EXPECT_EQ(nLogged + rest.nCount, kFlood);
    EXPECT_EQ(rest.nHash, HashBytes(PatternBetween(nLogged, nLogged + rest.nCount)));
    const auto reports = window.Await("REPORTS");
    ASSERT_TRUE(reports);
    EXPECT_EQ(std::stoi(*reports), nShortages) << "one report for each shortage";
}

TEST(MemoryLimit, ALongLogGrowsAtItsFrontInAnAddressSpaceLittleLargerThanItself) {
    // Growing maps the log anew with room in front; were the old mapping
    // kept until the new one is made, the first growth past 400 MB would
    // need twice that and fail.
    EXPECT_EXIT(
        {
            const std::string chunk = PatternBetween(0, kMB);
            CString log;
            while (log.GetLength() < 400 * static_cast<int>(kMB))
                log.Insert0(chunk);
            if (!LimitAddressSpace(AddressSpaceInUse() + 300 * kMB))
                std::exit(2);
            for (int i = 0; i < 200; ++i)
                log.Insert0(chunk);
            std::string_view held = log.View();
            for (; !held.empty(); held.remove_prefix(chunk.size()))
                if (held.substr(0, chunk.size()) != chunk)
                    std::exit(3);
            std::exit(log.GetLength() == 600 * static_cast<int>(kMB) ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        wirelet::StartFramework();
        // "=N": a limit of N bytes; N: N bytes over the size once open.
        const bool bAbsolute = argv[2][0] == '=';
        return RunLimitedWindow(std::stoull(argv[2] + (bAbsolute ? 1 : 0)), bAbsolute);
    }
    g_pszSelf = argv[0];
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
