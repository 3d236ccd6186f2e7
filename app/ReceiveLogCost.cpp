#include "app/ReceiveLogCost.h"

#include "format/DumpMemoryCost.h"
#include "platform/editbox/EditBoxControl.h"

wirelet::ReadMemoryCost ReceiveLogReadCost() {
    const DumpCost cost = DumpMemoryCost(wirelet::EditBoxMemoryPerLine());
    return {cost.nPerReceivedByte, cost.nPerRead, cost.nTextPerByte};
}
