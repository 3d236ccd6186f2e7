#include "app/ReceiveLogCost.h"

namespace {

// What the log keeps of a read besides its bytes: the header line above it
// and the break below, the read's place among the log's records, the receive
// box's entry for it in its line index, and the read's storage's own
// bookkeeping; a read's dump text is made only where it is read, and no
// part of it is kept.
constexpr std::uint64_t kPerRead = 1024;

} // namespace

wirelet::ReadMemoryCost ReceiveLogReadCost() {
    return {1, kPerRead, 0};
}
