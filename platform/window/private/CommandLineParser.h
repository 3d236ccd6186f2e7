#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Reading the arguments with the program's option table
// (wirelet::SetCommandLineTable), through Qt's QCommandLineParser.

#include "platform/window/CommandLine.h"

#include <QStringList>

namespace wirelet {

// Reads arguments (the program's path first) into rCmdLine. An option the
// table does not hold, an option without its value, or an argument that is
// no option ends with 2 and the usage on standard error; anything else goes
// on, for the program to read rCmdLine. Needs a QCoreApplication.
CommandLineVerdict ParseCommandLine(const QStringList& arguments, CCommandLine& rCmdLine);

} // namespace wirelet
