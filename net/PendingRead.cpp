#include "net/PendingRead.h"

#include "platform/socket/Socket.h"

#include <climits>

int ReceivePending(CSocket& socket, std::vector<unsigned char>& buffer) {
    unsigned long pending = 0;
    if (!socket.IOCtl(FIONREAD, &pending))
        return -1;
    if (pending > INT_MAX)
        pending = INT_MAX;
    buffer.resize(pending);
    const int received = socket.Receive(buffer.data(), static_cast<int>(pending));
    const int delivered = received == SOCKET_ERROR ? 0 : received;
    buffer.resize(static_cast<std::size_t>(delivered));
    return delivered;
}
