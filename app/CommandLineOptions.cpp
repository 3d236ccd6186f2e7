/*
 * Turns a parsed command line into settings for the main window and a verdict on whether the
 * program goes on. ProgramCommandLineTable supplies the rows to parse with, and ReadProgramOptions
 * later asks the parsed result about each option by its index in that same table. It answers help
 * and version first, then stores the send and log choices, and leaves the start command to
 * ReadStartCommand last. The first usage error ends the reading, so settings stored before it stay
 * in rStart.
 */
#include "app/CommandLineOptions.h"

#include "platform/socket/AsyncSocket.h"
#include "platform/socket/HostAddresses.h"
#include "platform/text/ParseUInt.h"
#include "res/ResourceTable.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// The options' places in the table.
enum Option : std::size_t {
    // These values index kOptions and are also passed to IsSet and Value, so their order must be
    // that of the rows. kOptionCount must stay last to equal the number of options.
    kHelp,
    kVersion,
    kListen,
    kConnect,
    kSendAs,
    kLineBreak,
    kLogSent,
    kMilliseconds,
    kLogFile,
    kOptionCount
};

// A null value name marks a switch that takes no value. The long and value names are also quoted
// in the usage errors, so a change here changes those messages too.
const wirelet::CommandLineOption kOptions[] = {
    {"h", "help", nullptr, "Show this help and exit."},
    {"v", "version", nullptr, "Show the version and exit."},
    {nullptr, "listen", "[ADDRESS:]PORT",
     "Start in server mode listening on PORT, on the interface with ADDRESS (default: the first "
     "in the list)."},
    {nullptr, "connect", "HOST:PORT",
     "Start in client mode connecting to HOST (an IPv4 address or a host name) on PORT."},
    {nullptr, "send-as", "text|escapes|hex",
     "Send the send box's text as text (the default), as text with the escapes \\r \\n \\t "
     "\\0 \\\\ \\xHH, or as hex bytes."},
    {nullptr, "line-break", "crlf|lf|cr|none",
     "Send each line break of the send box's text as CR LF (the default), LF, CR or nothing."},
    {nullptr, "log-sent", nullptr, "Log the data sent, as the data received (Log Sent Data)."},
    {nullptr, "milliseconds", nullptr, "Give every time stamp of the log its milliseconds."},
    {nullptr, "log-file", "PATH",
     "Also append every entry of the log to the file PATH, oldest first (Log to File)."},
};

// The values of --send-as and --line-break, as typed, and their choices.
struct SendAsValue {
    const char* pszValue;
    SendAs sendAs;
};
// Keep these words in step with the value name in the option's row: ChoiceError prints that text
// as the list of accepted values.
const SendAsValue kSendAsValues[] = {
    {"text", SendAs::Text}, {"escapes", SendAs::Escapes}, {"hex", SendAs::Hex}};

struct LineBreakValue {
    const char* pszValue;
    LineBreak lineBreak;
};
const LineBreakValue kLineBreakValues[] = {{"crlf", LineBreak::CrLf},
                                           {"lf", LineBreak::Lf},
                                           {"cr", LineBreak::Cr},
                                           {"none", LineBreak::None}};
// Catches a row or an enumerator added without its partner, but not two rows in the wrong order.
static_assert(std::size(kOptions) == kOptionCount);

// "--name", as the user types it.
CString OptionName(Option nOption) {
    return CString("--") + kOptions[nOption].pszLongName;
}

// Compares text, so an address counts only when spelled as GetHostAddresses lists it.
bool IsHostAddress(const CString& strAddress) {
    const std::vector<CString> addresses = wirelet::GetHostAddresses();
    return std::find(addresses.begin(), addresses.end(), strAddress) != addresses.end();
}

// The start command of --listen or --connect (nOption) with its value
// strValue: the usage error of a malformed value, else the command, with a
// line for standard error when the window is to refuse or drop it.
CommandLineVerdict ReadStartCommand(const CCommandLine& cmdLine, Option nOption,
                                    const CString& strValue, CStartCommand& rStart) {
    const bool bListen = nOption == kListen;
    const CString strName = OptionName(nOption);
    // The port follows the last colon; a listening address may be left out.
    const std::string_view value = strValue.View();
    const std::size_t nColon = value.rfind(':');
    const bool bColon = nColon != std::string_view::npos;
    const CString strAddress(value.substr(0, bColon ? nColon : 0));
    const CString strPort(bColon ? value.substr(nColon + 1) : value);
    CString strReason;
    // "5000" is enough for --listen but not for --connect, while ":5000" fails for both, since a
    // colon calls for an address before it.
    if ((!bListen || bColon) && strAddress.IsEmpty()) {
        strReason.Format("%s needs %s, not '%s'.", strName.GetString(),
                         kOptions[nOption].pszValueName, strValue.GetString());
        return cmdLine.UsageError(strReason);
    }
    // A number that the port box would take but that is no TCP port is as
    // malformed as a missing one; what the box refuses, the box reports.
    UINT nPort = 0;
    const bool bNumber = wirelet::ParseUnsigned(strPort, nPort);
    if (bNumber && (nPort == 0 || nPort > HIGHEST_PORT)) {
        strReason.Format("%s needs a port from 1 to %u, not '%s'.", strName.GetString(),
                         HIGHEST_PORT, strPort.GetString());
        return cmdLine.UsageError(strReason);
    }

    // Reached only once both usage errors are ruled out. The port is kept as text instead of
    // nPort, so that one that did not parse still reaches the window as typed.
    rStart.m_nStartCommand = bListen ? CStartCommand::Listen : CStartCommand::Connect;
    rStart.m_strAddress = strAddress;
    rStart.m_strPort = strPort;
    rStart.m_strOption = strName + " " + strValue;

    CommandLineVerdict verdict;
    const CString strPrefix = wirelet::ProgramName() + ": " + rStart.m_strOption + ": ";
    // A --connect value skips this check, as it names another host, perhaps by name. The early
    // return means a bad port is not reported as well.
    if (bListen && !strAddress.IsEmpty() && !IsHostAddress(strAddress)) {
        verdict.strErr.Format("%s%s is not an IPv4 address of this host; the window opens "
                              "without listening.\n",
                              strPrefix.GetString(), strAddress.GetString());
        rStart.m_nStartCommand = CStartCommand::Nothing;
        return verdict;
    }
    // The start command stays set here, unlike for a foreign listening address.
    if (!bNumber)
        verdict.strErr.Format("%sthe port '%s' is not a positive integer.\n", strPrefix.GetString(),
                              strPort.GetString());
    return verdict;
}

// Reads the value of option nOption, one of values, into rChoice; false
// when it is none of them.
template <class Value, class Choice, std::size_t N>
bool ReadChoice(const CCommandLine& cmdLine, Option nOption, const Value (&values)[N],
                Choice Value::*pChoice, Choice& rChoice) {
    // An absent option counts as success and leaves rChoice alone, so the default already in it
    // stands.
    if (!cmdLine.IsSet(nOption))
        return true;
    const CString strValue = cmdLine.Value(nOption);
    for (const Value& value : values) {
        if (strValue == value.pszValue) {
            rChoice = value.*pChoice;
            return true;
        }
    }
    return false;
}

// For --send-as with the value foo the reason reads: --send-as needs one of text|escapes|hex, not
// 'foo'.
CommandLineVerdict ChoiceError(const CCommandLine& cmdLine, Option nOption) {
    CString strReason;
    strReason.Format("%s needs one of %s, not '%s'.", OptionName(nOption).GetString(),
                     kOptions[nOption].pszValueName, cmdLine.Value(nOption).GetString());
    return cmdLine.UsageError(strReason);
}

} // namespace

const wirelet::CommandLineTable& ProgramCommandLineTable() {
    // Built on the first call, which the constructor of the global CMainApp makes before main, so
    // the table does not depend on the order in which files initialize their globals. The
    // reference stays valid afterwards.
    static const wirelet::CommandLineTable table = {
        "Try out TCP connections by hand. With no options the window opens in server mode, not "
        "listening.",
        kOptions};
    return table;
}

CommandLineVerdict ReadProgramOptions(const CCommandLine& cmdLine, CStartCommand& rStart) {
    CommandLineVerdict verdict;
    // Checked before any value is read, so help is shown even beside a malformed option, and wins
    // over --version.
    if (cmdLine.IsSet(kHelp)) {
        verdict.strOut = cmdLine.Usage();
        verdict.bExit = true;
        return verdict;
    }
    if (cmdLine.IsSet(kVersion)) {
        verdict.strOut = wirelet::ProgramName() + " " + ProgramResourceTable().pszVersion + "\n";
        verdict.bExit = true;
        return verdict;
    }
    CSendChoices& choices = rStart.m_sendChoices;
    if (!ReadChoice(cmdLine, kSendAs, kSendAsValues, &SendAsValue::sendAs, choices.m_sendAs))
        return ChoiceError(cmdLine, kSendAs);
    if (!ReadChoice(cmdLine, kLineBreak, kLineBreakValues, &LineBreakValue::lineBreak,
                    choices.m_lineBreak))
        return ChoiceError(cmdLine, kLineBreak);
    rStart.m_log.m_bLogSent = cmdLine.IsSet(kLogSent);
    rStart.m_log.m_bMilliseconds = cmdLine.IsSet(kMilliseconds);
    rStart.m_log.m_strFile = cmdLine.Value(kLogFile);
    // IsSet tells an absent option, which is fine, from one given with an empty path, which is an
    // error.
    if (cmdLine.IsSet(kLogFile) && rStart.m_log.m_strFile.IsEmpty()) {
        CString strReason;
        strReason.Format("%s needs a file's PATH.", OptionName(kLogFile).GetString());
        return cmdLine.UsageError(strReason);
    }
    const bool bListen = cmdLine.IsSet(kListen);
    const bool bConnect = cmdLine.IsSet(kConnect);
    if (bListen && bConnect) {
        CString strReason;
        strReason.Format("%s and %s can't be used together.", OptionName(kListen).GetString(),
                         OptionName(kConnect).GetString());
        return cmdLine.UsageError(strReason);
    }
    // The send and log choices are already in rStart, so they apply without a start command too.
    if (!bListen && !bConnect)
        return verdict;
    const Option nOption = bListen ? kListen : kConnect;
    return ReadStartCommand(cmdLine, nOption, cmdLine.Value(nOption), rStart);
}
