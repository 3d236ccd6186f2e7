// The desktop's file dialog, answered through its own widget as a person
// would: a file chosen to read or named to write comes back as its path in
// the file system's encoding; a cancelled dialog gives nothing.

#include "platform/window/FileDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next file dialog that opens with answer.
void AnswerNextDialog(const std::function<void(QFileDialog*)>& answer) {
    auto* pPoll = new QTimer;
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, answer] {
        if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            pPoll->stop();
            pPoll->deleteLater();
            answer(pDialog);
        }
    });
    pPoll->start(10);
}

} // namespace

TEST(FileDialog, GivesThePathChosenOrNothingWhenCancelled) {
    QTemporaryDir folder;
    // A name beyond ASCII, so that the encoding shows.
    const QString existing = folder.filePath(QStringLiteral("caf\u00e9.bin"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fresh = folder.filePath(QStringLiteral("new.log"));
    struct Row {
        const char* pszName;
        BOOL bOpen;
        QString path;
        bool bAccept;
        std::intptr_t nResult;
    };
    const Row rows[] = {
        {"an existing file to read", TRUE, existing, true, IDOK},
        {"a new file to write", FALSE, fresh, true, IDOK},
        {"cancelled", TRUE, existing, false, IDCANCEL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        QString title;
        AnswerNextDialog([&](QFileDialog* pDialog) {
            title = pDialog->windowTitle();
            pDialog->selectFile(row.path);
            // As the dialog's own buttons do.
            QDialog* pAsDialog = pDialog;
            if (row.bAccept)
                pAsDialog->accept();
            else
                pAsDialog->reject();
        });
        CFileDialog dialog(row.bOpen, "Choose");
        EXPECT_EQ(dialog.DoModal(), row.nResult);
        EXPECT_EQ(title, QStringLiteral("Choose"));
        const QByteArray expected = row.bAccept ? QFile::encodeName(row.path) : QByteArray();
        EXPECT_EQ(std::string(dialog.GetPathName().View()), expected.toStdString());
    }
}
