// The log's command-line options reach the window's start command, alone and
// beside a start command, and leave every choice off when not given.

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
    } rows[] = {
        {"None", {}, FALSE, FALSE},
        {"LogSent", {{"log-sent", ""}}, TRUE, FALSE},
        {"Milliseconds", {{"milliseconds", ""}}, FALSE, TRUE},
        {"BothWithListen",
         {{"log-sent", ""}, {"milliseconds", ""}, {"listen", "127.0.0.1:7"}},
         TRUE,
         TRUE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CStartCommand start;
        const CommandLineVerdict verdict = ReadProgramOptions(CommandLineOf(row.given), start);
        EXPECT_FALSE(verdict.bExit);
        EXPECT_EQ(start.m_log.m_bLogSent, row.bLogSent);
        EXPECT_EQ(start.m_log.m_bMilliseconds, row.bMilliseconds);
    }
}
