/*
 * Keeps at most one read-only descriptor on the null device, in a file-wide variable where -1
 * means none.
 */
#include "SpareDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace SpareDescriptor {
namespace {

int g_fd = -1;

} // namespace

bool Reserve() {
    if (g_fd < 0)
        g_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    return g_fd >= 0;
}

bool Release() {
    if (g_fd < 0)
        return false;
    close(g_fd);
    g_fd = -1;
    return true;
}

} // namespace SpareDescriptor
