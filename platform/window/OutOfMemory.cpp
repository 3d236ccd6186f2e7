#include "OutOfMemory.h"
#include "platform/socket/OutOfMemoryReport.h"

#include <QCoreApplication>
#include <QMessageBox>

// Allocates as little as it can, and nothing of the program's own.
void wirelet::ShowOutOfMemory() {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QStringLiteral("Out of memory."), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

namespace {

// Socket notifications that run out of memory show the same box as window
// messages do, in every program that has windows.
const bool g_bSocketReportSet = (wirelet::SetOutOfMemoryReport(wirelet::ShowOutOfMemory), true);

} // namespace
