#include "platform/window/FrameworkStart.h"

#include "HeldCommands.h"
#include "OutOfMemory.h"
#include "WaitInputGate.h"
#include "platform/socket/NestedWait.h"
#include "platform/socket/OutOfMemoryReport.h"

#include <csignal>

namespace {

void BeginWait() {
    CHeldCommands::Instance().Hold();
    CWaitInputGate::Instance().Open();
}

void WaitPass() {
    CWaitInputGate::Instance().Pass();
}

void EndWait() {
    CHeldCommands::Instance().Release();
    CWaitInputGate::Instance().Close();
}

} // namespace

void wirelet::StartFramework() {
    // A file that may not grow past the process's file-size limit (the log's
    // memory file, a file being saved) then fails to grow with EFBIG, which
    // the program handles, instead of ending the program with the log.
    std::signal(SIGXFSZ, SIG_IGN);
    SetOutOfMemoryReport(ShowOutOfMemory);
    SetNestedWaitHooks(&BeginWait, &WaitPass, &EndWait);
}
