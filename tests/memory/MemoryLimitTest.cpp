// Floods into the window in a process of its own (this program again, with
// --child), under a limit of that process: larger than its address space
// allows, or than its file-size limit lets its log grow, the window keeps
// every byte, either in its log or waiting in the connection, tells the user
// once, and slows the peer; once the log is emptied, the rest arrives. And a
// flood whose log outgrows 2 GiB of text, which the window keeps up with.
// The test watches the process from outside. This program is built optimised
// and without the sanitizers, which reserve far more address space than any
// limit here.

#include "platform/text/CString.h"
#include "platform/window/FrameworkStart.h"
#include "tests/memory/support/AddressSpace.h"
#include "tests/memory/support/DumpBytes.h"
#include "tests/memory/support/LimitedWindow.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

extern char** environ;

namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
// What the window may take beyond its size once open. Reads keep 256 MB free
// of it, and a log keeps a read as its bytes, so the log holds some 440 MB
// received before the window runs short. The flood is four times the
// headroom's worth of dump text (some 5.1 characters a byte), which the log
// would hold were it kept as text: it runs the window short at least once.
// WIRELET_MEMORY_LIMIT_MB (an address-space limit of that many MB, as prlimit
// --as sets it) and WIRELET_MEMORY_FLOOD_MB try other sizes.
constexpr std::uint64_t kHeadroom = 700 * kMB;
constexpr std::size_t kDefaultFlood = kHeadroom * 4 * 10 / 51;

std::uint64_t MegabytesFromEnvironment(const char* pszName, std::uint64_t nDefault) {
    const char* pszValue = std::getenv(pszName);
    return pszValue ? std::stoull(pszValue) * kMB : nDefault;
}

const std::size_t kFlood = MegabytesFromEnvironment("WIRELET_MEMORY_FLOOD_MB", kDefaultFlood);
// A limit on the size of files far below the flood. The log keeps a read's
// bytes in memory of their own, outside its memory file; its text around
// them (headers, connection lines) is what the limit bounds.
constexpr std::uint64_t kFileSizeLimit = 1000000;
// Received bytes whose dumps are longer than 2^31 characters.
constexpr std::size_t kPast2GiB = 440 * kMB;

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
    // Starts the window under limit, the argument of --child: N for N bytes
    // of address space over its size once open, =N for N bytes in all,
    // fsize=N for files of at most N bytes, none for no limit.
    bool Start(const char* pszSelf, const std::string& limit) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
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

    // The next line that starts with word, with what follows it; the lines
    // before it are passed over.
    std::optional<std::string> Await(const std::string& word, int nWaitMs = 60000) {
        while (const auto line = NextLine(nWaitMs)) {
            if (line->starts_with(word + " "))
                return line->substr(word.size() + 1);
            if (*line == word)
                return std::string();
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_nIn = -1;
    int m_nOut = -1;
    std::string m_said;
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

// Sends the pattern from nSent on until all nFlood bytes are sent or the
// peer takes nothing more within nWaitMs; returns how far it got.
std::size_t SendPattern(int fd, std::size_t nSent, std::size_t nFlood, int nWaitMs) {
    std::string chunk;
    while (nSent < nFlood) {
        pollfd wait = {fd, POLLOUT, 0};
        if (poll(&wait, 1, nWaitMs) <= 0)
            break;
        chunk = PatternBetween(nSent, std::min(nFlood, nSent + kMB));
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

// Has the window say what its log holds and empty it, and checks that the
// log holds the stream from nLogged on; adds what it held to nLogged. False
// when the window did not answer or held nothing.
bool EmptyLog(CChildWindow& window, std::size_t& nLogged) {
    window.Tell("EMPTY\n");
    const auto log = window.Await("LOG");
    EXPECT_TRUE(log) << "the window did not answer";
    EXPECT_TRUE(window.Await("EMPTIED"));
    if (!log)
        return false;
    const LogFigures kept = ParseLog(*log);
    EXPECT_GT(kept.nCount, 0u) << "stopped with nothing logged";
    EXPECT_EQ(kept.nHash, HashBytes(PatternBetween(nLogged, nLogged + kept.nCount)));
    nLogged += kept.nCount;
    return kept.nCount > 0;
}

// Floods the window started under limit with nFlood bytes. Each time the
// window runs short it says so and reads nothing more, so the peer's sending
// comes to a stop (nothing taken for 3 s); the log is then read, emptied, and
// the peer goes on. Once all is sent, the window may run short once more on
// what it had not read yet: it says so, and the log is emptied again. The
// logs, one after the other, must hold the whole stream: nothing missing,
// nothing doubled, and one report for each shortage. Returns how often the
// window ran short; -1 when it failed to answer.
int FloodThroughShortages(const std::string& limit, std::size_t nFlood) {
    CChildWindow window;
    EXPECT_TRUE(window.Start(g_pszSelf, limit));
    const auto port = window.Await("PORT");
    EXPECT_TRUE(port) << "the window did not start listening";
    if (!port)
        return -1;
    const int fd = ConnectTo(static_cast<unsigned>(std::stoul(*port)));
    EXPECT_GE(fd, 0);
    std::size_t nSent = 0;
    std::size_t nLogged = 0;
    int nShortages = 0;
    for (;;) {
        nSent = SendPattern(fd, nSent, nFlood, 3000);
        if (nSent == nFlood)
            break;
        ++nShortages;
        if (!EmptyLog(window, nLogged))
            return -1;
    }
    close(fd);
    std::optional<std::string> last;
    while (const auto line = window.NextLine(60000)) {
        if (line->starts_with("LOG ")) {
            last = line->substr(4);
            break;
        }
        if (*line == "REPORT") {
            ++nShortages;
            if (!EmptyLog(window, nLogged))
                return -1;
        }
    }
    EXPECT_TRUE(last) << "the window never logged the close";
    if (!last)
        return -1;
    const LogFigures rest = ParseLog(*last);
    EXPECT_EQ(nLogged + rest.nCount, nFlood);
    EXPECT_EQ(rest.nHash, HashBytes(PatternBetween(nLogged, nLogged + rest.nCount)));
    const auto reports = window.Await("REPORTS");
    EXPECT_TRUE(reports);
    if (reports) {
        EXPECT_EQ(std::stoi(*reports), nShortages) << "one report for each shortage";
    }
    return nShortages;
}

} // namespace

TEST(MemoryLimit, AFloodBeyondTheAddressSpaceIsKeptWholeAndSlowsThePeerUntilTheLogIsEmptied) {
    // A limit of its own, or the headroom over the window's size.
    const std::uint64_t nLimit = MegabytesFromEnvironment("WIRELET_MEMORY_LIMIT_MB", 0);
    std::string limit = nLimit ? "=" : "";
    limit += std::to_string(nLimit ? nLimit : kHeadroom);
    const int nShortages = FloodThroughShortages(limit, kFlood);
    RecordProperty("Shortages", nShortages);
    EXPECT_GE(nShortages, 1) << "the peer was never slowed";
}

// Fault: the log's memory file grew past the file-size limit, whose signal
// ended the program, and the log with it.
TEST(FileSizeLimit, AFloodPastTheLimitIsKeptWhole) {
    const int nShortages = FloodThroughShortages("fsize=" + std::to_string(kFileSizeLimit), kFlood);
    RecordProperty("Shortages", nShortages);
    EXPECT_GE(nShortages, 0) << "the window died or stopped answering";
}

TEST(FileSizeLimit, ATextThatCannotGrowPastTheLimitSaysSoAndKeepsWhatItHeld) {
    EXPECT_EXIT(
        {
            // As the framework's start has it: a write past the limit fails.
            std::signal(SIGXFSZ, SIG_IGN);
            if (!LimitFileSize(4 * kMB))
                std::exit(2);
            const std::string chunk = PatternBetween(0, kMB);
            CString text;
            int nInserted = 0;
            while (text.ReserveFront(chunk.size()) && nInserted < 64) {
                text.Insert0(chunk);
                ++nInserted;
            }
            if (nInserted == 64)
                std::exit(3);
            for (std::string_view held = text.View(); !held.empty();
                 held.remove_prefix(chunk.size()))
                if (held.substr(0, chunk.size()) != chunk)
                    std::exit(4);
            std::exit(text.GetLength() == nInserted * kMB ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}

// Fault: once the log passed 2^31 characters, its length read as negative,
// and every read compared and copied the whole log: the window fell a
// thousand times behind and stopped answering.
TEST(LongLog, AFloodPastTwoGibibytesOfLogIsKeptWholeWithoutEverStoppingThePeer) {
    EXPECT_EQ(FloodThroughShortages("none", kPast2GiB), 0);
}

TEST(MemoryLimit, ALongLogGrowsAtItsFrontInAnAddressSpaceLittleLargerThanItself) {
    // Growing maps the log anew with room in front; were the old mapping
    // kept until the new one is made, the first growth past 400 MB would
    // need twice that and fail.
    EXPECT_EXIT(
        {
            const std::string chunk = PatternBetween(0, kMB);
            CString log;
            while (log.GetLength() < 400 * kMB)
                log.Insert0(chunk);
            if (!LimitAddressSpace(AddressSpaceInUse() + 300 * kMB))
                std::exit(2);
            for (int i = 0; i < 200; ++i)
                log.Insert0(chunk);
            std::string_view held = log.View();
            for (; !held.empty(); held.remove_prefix(chunk.size()))
                if (held.substr(0, chunk.size()) != chunk)
                    std::exit(3);
            std::exit(log.GetLength() == 600 * kMB ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        wirelet::StartFramework();
        const std::string limit = argv[2];
        WindowLimit window;
        if (limit == "none") {
            window.kind = WindowLimit::Kind::None;
        } else if (limit.starts_with("fsize=")) {
            window.kind = WindowLimit::Kind::FileSize;
            window.nBytes = std::stoull(limit.substr(6));
        } else if (limit.starts_with("=")) {
            window.kind = WindowLimit::Kind::AddressSpace;
            window.nBytes = std::stoull(limit.substr(1));
        } else {
            window.nBytes = std::stoull(limit);
        }
        return RunLimitedWindow(window);
    }
    g_pszSelf = argv[0];
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
