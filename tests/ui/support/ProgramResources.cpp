// The window tests run the program's own dialogs and texts, read the receive
// log's bytes at the program's cost and give up the boxes' undo steps before
// a read would wait for memory: its tables are registered before any test
// starts, as the program's application object registers them.

#include "app/ReceiveLogCost.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/window/Resources.h"
#include "res/ResourceTable.h"

namespace {

const bool g_bRegistered = (wirelet::SetResourceTable(ProgramResourceTable()),
                            wirelet::SetReadMemoryCost(ReceiveLogReadCost()),
                            wirelet::SetMemoryRelief(&wirelet::DropEditBoxHistories), true);

} // namespace
