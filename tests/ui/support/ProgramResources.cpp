// The window tests run the program's own dialogs and texts, and read the
// receive log's bytes at the program's cost: its tables are registered before
// any test starts, as the program's application object registers them.

#include "app/ReceiveLogCost.h"
#include "platform/window/Resources.h"
#include "res/ResourceTable.h"

namespace {

const bool g_bRegistered = (wirelet::SetResourceTable(ProgramResourceTable()),
                            wirelet::SetReadMemoryCost(ReceiveLogReadCost()), true);

} // namespace
