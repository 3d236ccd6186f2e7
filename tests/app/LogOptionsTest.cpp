// The log's command-line options reach the window's start command, alone and
// beside a start command, and leave every choice off when not given; a log
// file needs a path.

#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The command line that gives the options named (with their values).
CCommandLine CommandLineOf(const std::vector<std::pair<std::string, std::string>>& given) {
    const auto& options = ProgramCommandLineTable().options;
    CCommandLine cmdLine(options.size(), "");
    for (const auto& [name, value] : given) {
        std::size_t nOption = 0;
        while (nOption < options.size() && name != options[nOption].pszLongName)
            ++nOption;
        EXPECT_LT(nOption, options.size()) << name;
        cmdLine.Set(nOption, value.c_str());
    }
    return cmdLine;
}

} // namespace

TEST(LogOptions, ReachTheStartCommand) {
    const struct {
        const char* pszName;
        std::vector<std::pair<std::string, std::string>> given;
        BOOL bLogSent;
        BOOL bMilliseconds;
        const char* pszFile;
        bool bUsageError;
    } rows[] = {
        {"None", {}, FALSE, FALSE, "", false},
        {"LogSent", {{"log-sent", ""}}, TRUE, FALSE, "", false},
        {"Milliseconds", {{"milliseconds", ""}}, FALSE, TRUE, "", false},
        {"LogFile",
         {{"log-file", "/var/log/traffic.log"}},
         FALSE,
         FALSE,
         "/var/log/traffic.log",
         false},
        {"LogFileEmpty", {{"log-file", ""}}, FALSE, FALSE, "", true},
        {"AllWithListen",
         {{"log-sent", ""}, {"milliseconds", ""}, {"log-file", "t.log"}, {"listen", "127.0.0.1:7"}},
         TRUE,
         TRUE,
         "t.log",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CStartCommand start;
        const CommandLineVerdict verdict = ReadProgramOptions(CommandLineOf(row.given), start);
        EXPECT_EQ(verdict.bExit, row.bUsageError);
        EXPECT_EQ(verdict.nExitCode, row.bUsageError ? 2 : 0);
        if (row.bUsageError)
            continue;
        EXPECT_EQ(start.m_log.m_bLogSent, row.bLogSent);
        EXPECT_EQ(start.m_log.m_bMilliseconds, row.bMilliseconds);
        EXPECT_STREQ(start.m_log.m_strFile.GetString(), row.pszFile);
    }
}
