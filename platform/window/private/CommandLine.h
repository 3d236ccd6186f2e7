#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Reading the program's command line: --help, --version, --listen
// [ADDRESS:]PORT and --connect HOST:PORT, with Qt's QCommandLineParser.
// Platform-internal; the program sees the result as a CCommandLineInfo.

#include "platform/window/CommandLineInfo.h"

#include <QString>
#include <QStringList>

// What reading the command line came to: the start command, the texts for
// standard output and standard error, and whether the program ends at once.
struct CommandLineResult {
    CCommandLineInfo info;
    QString strOut;
    QString strErr;
    bool bExit = false;
    int nExitCode = 0;
};

// Reads arguments (the program's path first). --help and --version end with
// 0 and their text on standard output; an unknown option, a missing or
// malformed value (a port outside 1 to 65535 among them), or both start
// commands together end with 2 and the usage on standard error. A port that
// the window's port box would refuse, or a listening address that is none of
// the host's, goes on with one line on standard error: the window then treats
// the port as typed, and a foreign address leaves the window as it always
// opens. Needs a QCoreApplication.
namespace wirelet {

CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& strVersion);

} // namespace wirelet
