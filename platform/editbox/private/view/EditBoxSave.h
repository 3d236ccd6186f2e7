#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Save As of a box's whole text: the bytes exactly as the box holds them
// (CR LF line breaks, every byte as it is, nothing decoded), written to the
// file the user chose, whole or not at all (see CSaveFile).
//
// A save writes the text as it was when it began: it keeps a clip of the
// whole text, which shares the text's bytes rather than copying them, and
// writes it a slice at a time from the event loop, so that the window goes on
// running (a log may go on growing) and no slice takes long. The last step,
// waiting for the disk to hold what was written, runs on a thread of its own,
// which touches only the file's descriptor. A save that takes longer than
// about half a second shows its progress in a dialog modal to the window,
// whose Cancel gives the save up. A failure shows the system's own text in a
// message box; neither leaves a new file behind or touches the target.

#include "model/TextClip.h"
#include "view/SaveFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class QProgressDialog;
class QWidget;

class CEditBoxSave : public QObject {
public:
    // Starts saving clip to the file at path; the save is pBox's child, ends
    // with it, and deletes itself once done.
    CEditBoxSave(QWidget* pBox, CTextClip clip, const QString& path);
    ~CEditBoxSave() override;

private:
    // Writes slices for a short while, then lets the event loop run.
    void WriteSlices();
    void StartFlush();
    void Flushed(bool bFlushed);
    // Shows why the save failed; the new file is gone by then.
    void ReportFailure(int nError);
    void End();

    QWidget* m_pBox;
    CTextClip m_clip;
    QString m_path;
    CSaveFile m_file;
    std::size_t m_nWritten = 0;
    // Short runs (a log's lines between its reads, a small read's dump)
    // gathered into one write.
    std::string m_batch;
    QTimer m_slices;
    std::unique_ptr<QProgressDialog> m_pProgress;
    bool m_bCancelled = false;
    std::thread m_flush;
};

// Asks the user where to save; an empty answer cancels. The desktop's own
// file dialog unless replaced (tests answer without a dialog).
using SaveFileChooser = std::function<QString(QWidget* pParent)>;
// Replaces the question; an empty chooser brings the file dialog back.
void SetSaveFileChooser(SaveFileChooser chooser);
