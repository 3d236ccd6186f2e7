#pragma once
// The program's command line as the framework reads it. The program registers
// a table of its options at start-up, as it registers its resource table; the
// platform's main reads the arguments with it before any window (so that an
// option that ends the program needs no display) and hands what it found to
// the application object (CWinApp::ReadCommandLine), which says what the
// options mean. Values go both ways as the user's bytes, in the locale's
// encoding. Qt's own command-line options are not read.

#include "platform/text/CString.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace wirelet {

// One option of the table: "-x" (when it has a short name) and "--name".
struct CommandLineOption {
    const char* pszShortName; // one letter, or null
    const char* pszLongName;
    const char* pszValueName; // the value's name in the usage; null for an option without one
    const char* pszHelp;      // the usage's line for it
};

// The program's options, in the order its usage lists them, and the
// sentence the usage begins with.
struct CommandLineTable {
    const char* pszDescription = "";
    std::span<const CommandLineOption> options;
};

// Registers the program's table; the tables' texts must live as long as the
// program.
void SetCommandLineTable(const CommandLineTable& table);
const CommandLineTable& GetCommandLineTable();

// The name the program was called by, without its folder ("wirelet"), as
// its messages begin. Needs the Qt application.
CString ProgramName();

// Writes one line "<program>: <text>" to standard error: what the program
// says about a value of its command line that it could not carry out.
void WriteErrorLine(const char* pszText);

} // namespace wirelet

// What the program makes of its command line: go on, or end at once with
// nExitCode; either way with these texts for standard output and standard
// error first.
struct CommandLineVerdict {
    CString strOut;
    CString strErr;
    bool bExit = false;
    int nExitCode = 0;
};

// The options that the command line gave, by their place in the table, with
// their values (the last one given of an option given twice), and the usage
// that the table makes.
class CCommandLine {
public:
    CCommandLine() = default;
    CCommandLine(std::size_t nOptions, const CString& strUsage);

    bool IsSet(std::size_t nOption) const;
    // Empty for an option without a value, and for one not given.
    CString Value(std::size_t nOption) const;
    void Set(std::size_t nOption, const CString& strValue);

    // "Usage: <program> [options]", the table's description and each option
    // with its help, one per line.
    const CString& Usage() const { return m_strUsage; }
    // Ends the program with 2: "<program>: <strReason>" and the usage, on
    // standard error.
    CommandLineVerdict UsageError(const CString& strReason) const;

private:
    std::vector<std::optional<CString>> m_values;
    CString m_strUsage;
};
