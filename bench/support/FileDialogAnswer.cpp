/*
 * Looks through the top-level widgets every 10 ms while events run, and answers each visible file
 * dialog.
 */
#include "bench/support/FileDialogAnswer.h"

#include "bench/support/ProcessMemory.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

CFileDialogAnswer::CFileDialogAnswer(const QString& path) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, path] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pDialog = qobject_cast<QFileDialog*>(pWidget);
            if (pDialog && pDialog->isVisible()) {
                pDialog->selectFile(path);
                // Memory and time are taken before accept(), so that work it sets off falls within
                // the measurement.
                m_nResident = ResidentBytes();
                m_answered = BenchClock::now();
                // Called through QDialog, because QFileDialog declares its accept() protected.
                static_cast<QDialog*>(pDialog)->accept();
            }
        }
    });
    m_poll.start(10);
}
