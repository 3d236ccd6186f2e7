// The program's command line, run as a person runs it: the built program in a
// process of its own. Options that end the program need no display; the start
// commands open the window offscreen and are checked from outside, on
// 127.0.0.1 with ports chosen by the system.

#include "tests/support/LoopbackPeer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The environment of a session without any display.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well: an inherited "offscreen" would let a window open with no
    // display, and a program that started its window before reading its options would go
    // unnoticed.
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(pszName));
    return env;
}

// One command line that ends the program, with all it must leave behind: the exit code and the
// text on both output channels.
struct ExitRow {
    // Also the test's name in the table below, so it holds only letters, digits or underscores and
    // is used once.
    const char* pszName;
    QStringList arguments;
    // 0 when the text asked for was printed, 2 when the command line was refused.
    int nExitCode;
    // Searched for anywhere in the text unless anchored. "^$" stands for a silent channel, though
    // it would also match a single line break.
    const char* pszOut; // a pattern that standard output matches
    const char* pszErr; // a pattern that standard error matches
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ExitRow;
// without it a failure would print the row as raw bytes.
void PrintTo(const ExitRow& row, std::ostream* os) {
    *os << row.pszName;
}

class CommandLineEnds : public testing::TestWithParam<ExitRow> {};

TEST_P(CommandLineEnds, WithoutDisplayPrintsAndExits) {
    const ExitRow& row = GetParam();
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    // The arguments go over as a list without a shell, so nothing in them needs quoting.
    process.start(QStringLiteral(WIRELET_PROGRAM), row.arguments);
    // False when the program could not start or is still running after 30 seconds. The checks
    // below would then have no exit code to look at, so the test stops here, and the QProcess
    // destructor kills a child that is still running.
    ASSERT_TRUE(process.waitForFinished(30000));
    // QProcess has been emptying both pipes while it waited, so a long usage text can't block the
    // child, and both texts are complete here.
    const QString strOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString strErr = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code on the next line means something only if the program did not crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), row.nExitCode) << strErr.toStdString();
    const QRegularExpression out(QString::fromLatin1(row.pszOut));
    const QRegularExpression err(QString::fromLatin1(row.pszErr));
    // A pattern with a syntax error matches nothing, so a slip in the table fails the test instead
    // of passing it.
    EXPECT_TRUE(out.match(strOut).hasMatch()) << strOut.toStdString();
    EXPECT_TRUE(err.match(strErr).hasMatch()) << strErr.toStdString();
}

// [\s\S]* also runs across line breaks, which a dot would not. The four options must therefore
// appear in this order, with any text between them.
const char* const kUsage = "Usage: wirelet \\[options\\]\\n[\\s\\S]*--listen <\\[ADDRESS:\\]PORT>"
                           "[\\s\\S]*--connect <HOST:PORT>[\\s\\S]*--send-as <text\\|escapes\\|hex>"
                           "[\\s\\S]*--line-break <crlf\\|lf\\|cr\\|none>";

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineEnds,
    testing::Values(
        ExitRow{"Help", {"--help"}, 0, kUsage, "^$"}, ExitRow{"HelpShort", {"-h"}, 0, kUsage, "^$"},
        ExitRow{"Version", {"--version"}, 0, "^wirelet 1\\.1\\.6\\n$", "^$"},
        ExitRow{"VersionShort", {"-v"}, 0, "^wirelet 1\\.1\\.6\\n$", "^$"},
        ExitRow{"UnknownOption", {"--bogus"}, 2, "^$", "^wirelet: Unknown option 'bogus'\\.\\n"},
        ExitRow{"UnexpectedArgument",
                {"extra"},
                2,
                "^$",
                "^wirelet: unexpected argument 'extra'\\.\\nUsage:"},
        ExitRow{"SendAsUnknown",
                {"--send-as", "binary"},
                2,
                "^$",
                "^wirelet: --send-as needs one of text\\|escapes\\|hex, not 'binary'\\.\\nUsage:"},
        ExitRow{"LineBreakUnknown",
                {"--line-break", "CRLF"},
                2,
                "^$",
                "^wirelet: --line-break needs one of crlf\\|lf\\|cr\\|none, not 'CRLF'\\.\\n"
                "Usage:"},
        ExitRow{"ListenWithoutValue",
                {"--listen"},
                2,
                "^$",
                "^wirelet: Missing value after '--listen'\\.\\nUsage:"},
        ExitRow{"ListenEmptyAddress",
                {"--listen", ":80"},
                2,
                "^$",
                "^wirelet: --listen needs \\[ADDRESS:\\]PORT, not ':80'\\.\\nUsage:"},
        ExitRow{"ConnectWithoutPort",
                {"--connect", "127.0.0.1"},
                2,
                "^$",
                "^wirelet: --connect needs HOST:PORT, not '127\\.0\\.0\\.1'\\.\\nUsage:"},
        ExitRow{"ConnectWithoutHost",
                {"--connect", ":80"},
                2,
                "^$",
                "^wirelet: --connect needs HOST:PORT"},
        ExitRow{"ListenPortAbove65535",
                {"--listen", "65536"},
                2,
                "^$",
                "^wirelet: --listen needs a port from 1 to 65535, not '65536'\\.\\nUsage:"},
        ExitRow{"ListenAddressAndPortAbove65535",
                {"--listen", "127.0.0.1:70000"},
                2,
                "^$",
                "^wirelet: --listen needs a port from 1 to 65535, not '70000'\\.\\nUsage:"},
        // Beyond 32 bits: the port box would read it as 4294967295.
        ExitRow{"ListenPortBeyond32Bits",
                {"--listen", "4294967297"},
                2,
                "^$",
                "^wirelet: --listen needs a port from 1 to 65535, not '4294967297'\\.\\nUsage:"},
        ExitRow{"ListenAddressAndPortBeyond32Bits",
                {"--listen", "127.0.0.1:4294967297"},
                2,
                "^$",
                "^wirelet: --listen needs a port from 1 to 65535, not '4294967297'\\.\\nUsage:"},
        ExitRow{"ListenPortZero",
                {"--listen", "0"},
                2,
                "^$",
                "^wirelet: --listen needs a port from 1 to 65535, not '0'\\.\\nUsage:"},
        ExitRow{"ConnectPortAbove65535",
                {"--connect", "127.0.0.1:65536"},
                2,
                "^$",
                "^wirelet: --connect needs a port from 1 to 65535, not '65536'\\.\\nUsage:"},
        ExitRow{"ConnectPortZero",
                {"--connect", "localhost:0"},
                2,
                "^$",
                "^wirelet: --connect needs a port from 1 to 65535, not '0'\\.\\nUsage:"},
        ExitRow{"ListenAndConnect",
                {"--listen", "80", "--connect", "127.0.0.1:80"},
                2,
                "^$",
                "^wirelet: --listen and --connect can't be used together\\.\\nUsage:"}),
    [](const testing::TestParamInfo<ExitRow>& info) { return std::string(info.param.pszName); });

// The program running offscreen with a start command; killed at the end.
class CRunningProgram {
public:
    // Returns once the process has started, which is before it has a window or a socket; the tests
    // wait for those themselves with ConnectsWithin, Accept or WaitForError.
    explicit CRunningProgram(const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(WIRELET_PROGRAM), arguments);
        m_process.waitForStarted();
    }
    ~CRunningProgram() {
        // A kill can't be ignored or delayed by an open window as a polite request to close could.
        // The wait after it collects the child, so that m_process is not destroyed while its
        // program runs.
        m_process.kill();
        m_process.waitForFinished();
    }

    // Waits until standard error holds a line matching pattern.
    bool WaitForError(const char* pszPattern) {
        const QRegularExpression pattern(QString::fromLatin1(pszPattern));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Added to what came before, since one message may arrive in several pieces and a read
            // empties QProcess's buffer.
            m_strErr += QString::fromLocal8Bit(m_process.readAllStandardError());
            if (pattern.match(m_strErr).hasMatch())
                return true;
            // Asked only after the match, so a message written just before the program ended still
            // counts.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            // No event loop runs here, so this wait is what lets QProcess take in new output and
            // notice the program's end. It watches standard output, the default read channel, and
            // text on standard error is only buffered meanwhile. The result is therefore ignored,
            // and the 200 ms limit brings the loop back to look.
            m_process.waitForReadyRead(200);
        }
        return false;
    }
    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    const QString& Errors() const { return m_strErr; }

private:
    QProcess m_process;
    // All that WaitForError has read so far, kept from one call to the next.
    QString m_strErr;
};

// A port on 127.0.0.1 that the system just handed out and nobody holds.
unsigned FreshPort() {
    // Only the number outlives this function: the object is gone before the caller passes the port
    // on.
    const CUnusedPort port;
    return port.Port();
}

// Connects to 127.0.0.1:port, trying until the deadline: the program needs a
// moment to open its window and listen.
bool ConnectsWithin(unsigned port, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A new peer for each try, because a socket whose connect has failed can't be relied on
        // for another.
        CLoopbackPeer peer;
        if (peer.Connect(port))
            return true;
        std::this_thread::sleep_for(20ms); // the interval between tries, not the wait itself
    }
    return false;
}

TEST(CommandLineStarts, ListenOnLoopbackAcceptsPeers) {
    const unsigned port = FreshPort();
    CRunningProgram program({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)});
    // Both the wait for start-up and the check: a connection is made only once something listens
    // on the port.
    EXPECT_TRUE(ConnectsWithin(port, 20s));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_EQ(program.Errors(), QString());
}

TEST(CommandLineStarts, ConnectReachesTheListener) {
    // Made before the program, whose arguments need its port.
    CLoopbackListener listener;
    CRunningProgram program(
        {QStringLiteral("--connect"), QStringLiteral("127.0.0.1:%1").arg(listener.Port())});
    EXPECT_TRUE(listener.Accept(20s).IsOpen());
    EXPECT_TRUE(program.IsRunning());
}

// A value that is well formed enough to get past the option reader but fails when the window uses
// it. Unlike an ExitRow, it is reported while the program goes on running.
struct BadValueRow {
    const char* pszName;
    const char* pszOption;
    const char* pszValue; // %1 stands for a port on which nobody listens
    const char* pszErr;   // the line on standard error
};

void PrintTo(const BadValueRow& row, std::ostream* os) {
    *os << row.pszName;
}

class CommandLineBadValue : public testing::TestWithParam<BadValueRow> {};

TEST_P(CommandLineBadValue, SaysSoOnStandardErrorAndKeepsTheWindowOpen) {
    const BadValueRow& row = GetParam();
    QString strValue = QString::fromLatin1(row.pszValue);
    // QString::arg warns when a text has no place marker, so only a value with %1 goes through it.
    if (strValue.contains(QStringLiteral("%1")))
        strValue = strValue.arg(FreshPort());
    CRunningProgram program({QString::fromLatin1(row.pszOption), strValue});
    // The patterns are not anchored, so other lines on standard error may come first.
    EXPECT_TRUE(program.WaitForError(row.pszErr)) << program.Errors().toStdString();
    EXPECT_TRUE(program.IsRunning());
}

// Port 0 ends the program in the table above, while -5 and abc, which are not read as numbers
// there, get as far as the window. The refused port differs from run to run, hence \d+ in its
// pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineBadValue,
    testing::Values(
        BadValueRow{"ListenPortNotANumber", "--listen", "127.0.0.1:abc",
                    "wirelet: --listen 127\\.0\\.0\\.1:abc: the port 'abc' is not a positive "
                    "integer\\.\\n"},
        BadValueRow{"ListenNegativePort", "--listen", "-5",
                    "wirelet: --listen -5: the port '-5' is not a positive integer\\.\\n"},
        BadValueRow{"ListenAddressNotOfThisHost", "--listen", "127.0.0.2:80",
                    "wirelet: --listen 127\\.0\\.0\\.2:80: 127\\.0\\.0\\.2 is not an IPv4 address "
                    "of this host; the window opens without listening\\.\\n"},
        BadValueRow{"ConnectPortNotANumber", "--connect", "127.0.0.1:x1",
                    "wirelet: --connect 127\\.0\\.0\\.1:x1: the port 'x1' is not a positive "
                    "integer\\.\\n"},
        BadValueRow{"ConnectRefused", "--connect", "127.0.0.1:%1",
                    "wirelet: --connect 127\\.0\\.0\\.1:\\d+: Connection refused\\n"}),
    [](const testing::TestParamInfo<BadValueRow>& info) {
        return std::string(info.param.pszName);
    });

} // namespace
