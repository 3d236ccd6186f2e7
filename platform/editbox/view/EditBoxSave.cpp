#include "view/EditBoxSave.h"

#include "platform/text/SystemMessage.h"
#include "view/EditBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>

namespace {

// Each write hands the system at most this much.
constexpr std::size_t kSliceBytes = 1024 * 1024;
// The event loop runs again after writing for this long.
constexpr int kWriteMs = 15;
// A save still going after this long shows its progress.
constexpr int kProgressAfterMs = 500;
// The progress bar's steps.
constexpr int kProgressSteps = 1000;

SaveFileChooser& Chooser() {
    static SaveFileChooser chooser;
    return chooser;
}

QString ChooseFile(QWidget* pParent) {
    if (Chooser())
        return Chooser()(pParent);
    return QFileDialog::getSaveFileName(pParent, QStringLiteral("Save As"));
}

std::string SystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void SetSaveFileChooser(SaveFileChooser chooser) {
    Chooser() = std::move(chooser);
}

void CEditBox::SaveAs() {
    const QString path = ChooseFile(window());
    if (!path.isEmpty())
        new CEditBoxSave(this, m_text.Copy(0, m_text.Length()), path);
}

CEditBoxSave::CEditBoxSave(QWidget* pBox, CTextClip clip, const QString& path)
    : QObject(pBox), m_pBox(pBox), m_clip(std::move(clip)), m_path(path), m_file(SystemPath(path)) {
    m_pProgress = std::make_unique<QProgressDialog>(
        QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName()), QStringLiteral("Cancel"), 0,
        kProgressSteps, pBox->window());
    m_pProgress->setWindowTitle(QCoreApplication::applicationName());
    m_pProgress->setWindowModality(Qt::WindowModal);
    m_pProgress->setMinimumDuration(kProgressAfterMs);
    // Starts the dialog's clock: it shows itself once the time has passed.
    m_pProgress->setValue(0);
    m_pProgress->setAutoReset(false);
    m_pProgress->setAutoClose(false);
    // Seen at the next safe point: the dialog's own updates run the event
    // loop, and a slice may be under way.
    connect(m_pProgress.get(), &QProgressDialog::canceled, this, [this] { m_bCancelled = true; });
    connect(&m_slices, &QTimer::timeout, this, [this] { WriteSlices(); });
    m_slices.start(0);
}

CEditBoxSave::~CEditBoxSave() {
    if (m_flush.joinable())
        m_flush.join();
}

void CEditBoxSave::WriteSlices() {
    if (m_bCancelled) {
        End();
        return;
    }
    if (m_file.Error() != 0) {
        ReportFailure(m_file.Error());
        return;
    }
    QElapsedTimer writing;
    writing.start();
    const std::size_t nLength = m_clip.Length();
    // A whole slice goes to the system as it is kept; shorter runs are
    // gathered, so that a log of many small reads is not written a line at
    // a time.
    const auto write = [this](std::string_view bytes) {
        if (m_file.Write(bytes))
            return true;
        ReportFailure(m_file.Error());
        return false;
    };
    while (m_nWritten < nLength && writing.elapsed() < kWriteMs) {
        const CTextClip::Run stretch = m_clip.RunAt(m_nWritten);
        const std::string_view run = stretch.bytes.substr(m_nWritten - stretch.nStart, kSliceBytes);
        m_nWritten += run.size();
        if (run.size() == kSliceBytes && m_batch.empty()) {
            if (!write(run))
                return;
            continue;
        }
        m_batch.append(run);
        if (m_batch.size() >= kSliceBytes) {
            if (!write(m_batch))
                return;
            m_batch.clear();
        }
    }
    if (!m_batch.empty()) {
        if (!write(m_batch))
            return;
        m_batch.clear();
    }
    m_file.StartWriteBack();
    if (m_nWritten < nLength) {
        const double share = static_cast<double>(m_nWritten) / static_cast<double>(nLength);
        m_pProgress->setValue(static_cast<int>(share * (kProgressSteps - 1)));
        return;
    }
    StartFlush();
}

void CEditBoxSave::StartFlush() {
    m_slices.stop();
    m_flush = std::thread([this] {
        const bool bFlushed = m_file.Flush();
        QMetaObject::invokeMethod(
            this, [this, bFlushed] { Flushed(bFlushed); }, Qt::QueuedConnection);
    });
}

void CEditBoxSave::Flushed(bool bFlushed) {
    m_flush.join();
    if (m_bCancelled) {
        End();
        return;
    }
    if (!bFlushed || !m_file.Commit()) {
        ReportFailure(m_file.Error());
        return;
    }
    End();
}

void CEditBoxSave::ReportFailure(int nError) {
    m_slices.stop();
    m_file.Abandon();
    m_pProgress.reset();
    const QString text = QStringLiteral("The text could not be saved to %1.\n\n%2")
                             .arg(QDir::toNativeSeparators(m_path),
                                  QString::fromLocal8Bit(FormatSystemMessage(nError).GetString()));
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, m_pBox->window());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    End();
}

void CEditBoxSave::End() {
    m_slices.stop();
    m_file.Abandon();
    m_pProgress.reset();
    deleteLater();
}
