// Test entry point: one Qt application on the offscreen platform, so that
// socket notifications and widgets work without a display, and the framework
// started as the platform's main starts it.

#include "platform/window/FrameworkStart.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wirelet::StartFramework();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
