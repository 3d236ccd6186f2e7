/*
 * Holds the registered option table and the values found for its options, and builds the texts
 * that report a wrong command line. The table has to be registered before parsing, because an
 * option's number is its place in that table.
 */
#include "platform/window/CommandLine.h"

#include "platform/text/TextCodec.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

wirelet::CommandLineTable g_table;

} // namespace

void wirelet::SetCommandLineTable(const CommandLineTable& table) {
    // Copies the pointers and the span, not what they refer to, so the options array must stay
    // alive as well.
    g_table = table;
}

const wirelet::CommandLineTable& wirelet::GetCommandLineTable() {
    return g_table;
}

CString wirelet::ProgramName() {
    const QStringList arguments = QCoreApplication::arguments();
    return FromWidgetText(
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName(), false);
}

void wirelet::WriteErrorLine(const char* pszText) {
    std::fprintf(stderr, "%s: %s\n", ProgramName().GetString(), pszText);
    std::fflush(stderr);
}

CCommandLine::CCommandLine(std::size_t nOptions, const CString& strUsage)
    : m_values(nOptions), m_strUsage(strUsage) {}

bool CCommandLine::IsSet(std::size_t nOption) const {
    return m_values[nOption].has_value();
}

CString CCommandLine::Value(std::size_t nOption) const {
    return m_values[nOption].value_or(CString());
}

// An empty value still marks the option as set; that is how an option without a value is recorded.
void CCommandLine::Set(std::size_t nOption, const CString& strValue) {
    m_values[nOption] = strValue;
}

CommandLineVerdict CCommandLine::UsageError(const CString& strReason) const {
    CommandLineVerdict verdict;
    verdict.strErr = wirelet::ProgramName() + ": " + strReason + "\n" + m_strUsage;
    verdict.bExit = true;
    verdict.nExitCode = 2;
    return verdict;
}
