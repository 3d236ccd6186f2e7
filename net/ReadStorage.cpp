#include "net/ReadStorage.h"

namespace {

// Large enough that a flood faults in whole huge pages, small enough that a
// quiet program holds little beyond its bytes.
constexpr std::size_t kSlabSize = std::size_t{8} << 20;

} // namespace

CReadArena& ReadStorage() {
    static CReadArena arena(kSlabSize);
    return arena;
}
