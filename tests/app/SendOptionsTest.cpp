// --send-as and --line-break: each value becomes the window's send choice,
// and the two are read beside a start command.

#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The options given, by their long names, with their values.
CCommandLine Given(const std::vector<std::pair<const char*, const char*>>& options) {
    const wirelet::CommandLineTable& table = ProgramCommandLineTable();
    CCommandLine cmdLine(table.options.size(), "usage");
    for (const auto& [pszName, pszValue] : options) {
        // An option's place in the table is the index that Set takes, so the name is looked up
        // first. A name the table lacks sets nothing and would show up as a default choice in the
        // test.
        for (std::size_t i = 0; i < table.options.size(); ++i) {
            // Compares the characters; two plain pointers would compare addresses.
            if (std::string_view(table.options[i].pszLongName) == pszName)
                cmdLine.Set(i, pszValue);
        }
    }
    return cmdLine;
}

} // namespace

// The first row fixes the defaults, Text and CrLf. The next ones give a single option and expect
// the other to keep its default, and the last gives both beside a start command.
TEST(SendOptions, EachValueIsTheWindowsSendChoice) {
    const struct {
        std::vector<std::pair<const char*, const char*>> options;
        SendAs sendAs;
        LineBreak lineBreak;
    } kRows[] = {
        {{}, SendAs::Text, LineBreak::CrLf},
        {{{"send-as", "text"}}, SendAs::Text, LineBreak::CrLf},
        {{{"send-as", "escapes"}}, SendAs::Escapes, LineBreak::CrLf},
        {{{"send-as", "hex"}}, SendAs::Hex, LineBreak::CrLf},
        {{{"line-break", "crlf"}}, SendAs::Text, LineBreak::CrLf},
        {{{"line-break", "lf"}}, SendAs::Text, LineBreak::Lf},
        {{{"line-break", "cr"}}, SendAs::Text, LineBreak::Cr},
        {{{"line-break", "none"}}, SendAs::Text, LineBreak::None},
        {{{"send-as", "escapes"}, {"line-break", "lf"}, {"listen", "127.0.0.1:80"}},
         SendAs::Escapes,
         LineBreak::Lf},
    };
    for (const auto& row : kRows) {
        // The rows have no names, so a failure shows the two expected choices as numbers.
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(row.sendAs) << " " << static_cast<int>(row.lineBreak));
        // New for each row, so that no choice carries over from the row before.
        CStartCommand start;
        const CommandLineVerdict verdict = ReadProgramOptions(Given(row.options), start);
        EXPECT_FALSE(verdict.bExit) << verdict.strErr.GetString();
        EXPECT_EQ(start.m_sendChoices.m_sendAs, row.sendAs);
        EXPECT_EQ(start.m_sendChoices.m_lineBreak, row.lineBreak);
    }
}
