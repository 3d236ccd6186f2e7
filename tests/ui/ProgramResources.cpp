// The window tests run the program's own dialogs and texts: the resource
// table is registered before any test starts, as the program does.

#include "platform/window/Resources.h"
#include "res/ResourceTable.h"

namespace {

const bool g_bRegistered = (wirelet::SetResourceTable(ProgramResourceTable()), true);

} // namespace
