/*
 * Brings up Qt, the framework and the socket layer, then calls the measurement once; a failed
 * socket set-up returns 1 without measuring.
 */
#include "bench/support/BenchApplication.h"

#include "platform/socket/AfxSockInit.h"
#include "platform/window/FrameworkStart.h"

#include <QApplication>
#include <cstdio>

int RunBenchApplication(int argc, char** argv, const std::function<void()>& measure) {
    // Must precede the QApplication, whose constructor picks the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wirelet::StartFramework();
    if (!AfxSocketInit()) {
        std::fprintf(stderr, "The socket layer could not be set up.\n");
        return 1;
    }
    measure();
    return 0;
}
