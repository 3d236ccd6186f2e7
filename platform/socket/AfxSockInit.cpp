/*
 * Sets SIGPIPE to ignored for the whole process with one sigaction call.
 */
#include "platform/socket/AfxSockInit.h"

#include <csignal>

BOOL AfxSocketInit() {
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGPIPE, &action, nullptr) == 0 ? TRUE : FALSE;
}
