#pragma once
// The framework's start: connects its components to one another, once, after
// the Qt application exists and before any window or socket. The platform's
// main calls it; a test or benchmark program that brings its own main calls
// it the same way. The program's own tables (resources, options, the cost of
// a read) are the application's to register.

namespace wirelet {

// Socket notifications that run out of memory show the window component's
// "Out of memory." box; every nested wait of the socket component holds the
// dialogs' commands and gates a person's input (CHeldCommands,
// CWaitInputGate) for its length; a write past the file-size limit fails
// with EFBIG rather than ending the program.
void StartFramework();

} // namespace wirelet
