#include "CommandLine.h"

#include "platform/socket/HostAddresses.h"
#include "platform/text/ParseUInt.h"
#include "platform/text/TextCodec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kHighestPort = 65535;

QString ProgramName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Ends the program with 2: the reason, then the usage, on standard error.
CommandLineResult UsageError(const QString& strReason, const QCommandLineParser& parser) {
    CommandLineResult result;
    result.strErr =
        ProgramName() + QStringLiteral(": ") + strReason + QLatin1Char('\n') + parser.helpText();
    result.bExit = true;
    result.nExitCode = 2;
    return result;
}

bool IsHostAddress(const CString& strAddress) {
    const std::vector<CString> addresses = wirelet::GetHostAddresses();
    return std::find(addresses.begin(), addresses.end(), strAddress) != addresses.end();
}

// The program's options.
struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption listen;
    QCommandLineOption connect;
};

// Adds the program's options to parser, in the order its usage lists them.
Options AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Try out TCP connections by hand. With no options the window opens in "
                       "server mode, not listening."));
    // Our own help option: Qt's adds --help-all for Qt's GUI options, which
    // are not read here (the options are read before the GUI application
    // exists, so that --help needs no display).
    Options options = {
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Show this help and exit.")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QStringLiteral("Show the version and exit.")),
        QCommandLineOption(
            QStringLiteral("listen"),
            QStringLiteral("Start in server mode listening on PORT, on the interface with ADDRESS "
                           "(default: the first in the list)."),
            QStringLiteral("[ADDRESS:]PORT")),
        QCommandLineOption(
            QStringLiteral("connect"),
            QStringLiteral("Start in client mode connecting to HOST (an IPv4 address or a host "
                           "name) on PORT."),
            QStringLiteral("HOST:PORT")),
    };
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(options.listen);
    parser.addOption(options.connect);
    return options;
}

// The start command of --listen (bListen) or --connect with its value
// strValue: the usage error of a malformed value, else the command, with a
// line for standard error when the window is to refuse or drop it.
CommandLineResult ReadStartCommand(bool bListen, const QString& strValue,
                                   const QCommandLineParser& parser) {
    const QString strName = bListen ? QStringLiteral("--listen") : QStringLiteral("--connect");
    // The port follows the last colon; a listening address may be left out.
    const qsizetype nColon = strValue.lastIndexOf(QLatin1Char(':'));
    const QString strAddress = nColon < 0 ? QString() : strValue.left(nColon);
    const QString strPort = nColon < 0 ? strValue : strValue.mid(nColon + 1);
    if (!bListen && strAddress.isEmpty())
        return UsageError(QStringLiteral("--connect needs HOST:PORT, not '%1'.").arg(strValue),
                          parser);
    if (bListen && nColon >= 0 && strAddress.isEmpty())
        return UsageError(QStringLiteral("--listen needs [ADDRESS:]PORT, not '%1'.").arg(strValue),
                          parser);
    // A number that the port box would take but that is no TCP port is as
    // malformed as a missing one; what the box refuses, the box reports.
    UINT nPort = 0;
    const bool bNumber = wirelet::ParseUnsigned(wirelet::FromWidgetText(strPort, false), nPort);
    if (bNumber && (nPort == 0 || nPort > kHighestPort))
        return UsageError(
            QStringLiteral("%1 needs a port from 1 to 65535, not '%2'.").arg(strName, strPort),
            parser);

    CommandLineResult result;
    CCommandLineInfo& info = result.info;
    info.m_nStartCommand = bListen ? CCommandLineInfo::Listen : CCommandLineInfo::Connect;
    info.m_strAddress = wirelet::FromWidgetText(strAddress, false);
    info.m_strPort = wirelet::FromWidgetText(strPort, false);
    info.m_strOption = wirelet::FromWidgetText(strName + QLatin1Char(' ') + strValue, false);

    const QString strPrefix = ProgramName() + QStringLiteral(": ") + strName + QLatin1Char(' ') +
                              strValue + QStringLiteral(": ");
    if (bListen && !strAddress.isEmpty() && !IsHostAddress(info.m_strAddress)) {
        result.strErr = strPrefix + QStringLiteral("%1 is not an IPv4 address of this host; the "
                                                   "window opens without listening.\n")
                                        .arg(strAddress);
        info.m_nStartCommand = CCommandLineInfo::Nothing;
        return result;
    }
    if (!bNumber)
        result.strErr =
            strPrefix + QStringLiteral("the port '%1' is not a positive integer.\n").arg(strPort);
    return result;
}

} // namespace

CommandLineResult wirelet::ParseCommandLine(const QStringList& arguments,
                                            const QString& strVersion) {
    QCommandLineParser parser;
    const Options options = AddOptions(parser);
    if (!parser.parse(arguments))
        return UsageError(parser.errorText(), parser);
    if (!parser.positionalArguments().isEmpty())
        return UsageError(QStringLiteral("unexpected argument '%1'.")
                              .arg(parser.positionalArguments().constFirst()),
                          parser);

    CommandLineResult result;
    if (parser.isSet(options.help)) {
        result.strOut = parser.helpText();
        result.bExit = true;
        return result;
    }
    if (parser.isSet(options.version)) {
        result.strOut = ProgramName() + QLatin1Char(' ') + strVersion + QLatin1Char('\n');
        result.bExit = true;
        return result;
    }
    const bool bListen = parser.isSet(options.listen);
    const bool bConnect = parser.isSet(options.connect);
    if (bListen && bConnect)
        return UsageError(QStringLiteral("--listen and --connect can't be used together."), parser);
    if (!bListen && !bConnect)
        return result;
    return ReadStartCommand(bListen, parser.value(bListen ? options.listen : options.connect),
                            parser);
}

void wirelet::WriteErrorLine(const char* pszText) {
    std::fprintf(stderr, "%s: %s\n", ProgramName().toLocal8Bit().constData(), pszText);
    std::fflush(stderr);
}
