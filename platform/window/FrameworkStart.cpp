#include "platform/window/FrameworkStart.h"

#include "HeldCommands.h"
#include "OutOfMemory.h"
#include "WaitInputGate.h"
#include "platform/socket/NestedWait.h"
#include "platform/socket/OutOfMemoryReport.h"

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
    SetOutOfMemoryReport(ShowOutOfMemory);
    SetNestedWaitHooks(&BeginWait, &WaitPass, &EndWait);
}
