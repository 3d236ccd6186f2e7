#include "OutOfMemory.h"

#include <QCoreApplication>
#include <QMessageBox>

// Allocates as little as it can, and nothing of the program's own.
void wirelet::ShowOutOfMemory() {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QStringLiteral("Out of memory."), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
