#pragma once
// The program's command-line options: the table the platform's main reads
// the arguments with (registered by CMainApp), and what each option means.
// An option is a row of the table and its case in ReadProgramOptions.

#include "platform/window/CommandLine.h"
#include "ui/StartCommand.h"

const wirelet::CommandLineTable& ProgramCommandLineTable();

// Reads the options that cmdLine holds. --help and --version end the program
// with 0 and their text on standard output; a malformed value (a port outside
// 1 to 65535 among them), or both start commands together, end it with 2 and
// the usage on standard error. Otherwise rStart is what the window is to do
// once open, with the log's choices (--log-sent, --milliseconds, --log-file
// PATH, which must not be empty), and the verdict goes on: with one line on standard error for a
// port that the window's port box would refuse (the window then treats it as
// typed) and for a listening address that is none of the host's (the window
// then opens as it always does).
CommandLineVerdict ReadProgramOptions(const CCommandLine& cmdLine, CStartCommand& rStart);
