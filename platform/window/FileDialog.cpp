/*
 * Runs Qt's file dialog with the settings the constructor stored and turns the outcome into IDOK
 * or IDCANCEL. DoModal builds a new dialog on each call. Only an accepted choice replaces the
 * stored path, so a cancelled run leaves the path of an earlier one in place.
 */
#include "platform/window/FileDialog.h"

#include "platform/text/TextCodec.h"
#include "platform/window/Window.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszTitle, const char* pszFileName,
                         DWORD dwFlags, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strTitle(pszTitle), m_strFileName(pszFileName),
      m_dwFlags(dwFlags), m_pParentWnd(pParentWnd) {}

std::intptr_t CFileDialog::DoModal() {
    // With no parent widget to use, the dialog goes over the modal widget now active, if there is
    // one.
    QWidget* pParent = m_pParentWnd && m_pParentWnd->GetWidget()
                           ? m_pParentWnd->GetWidget()->window()
                           : QApplication::activeModalWidget();
    QFileDialog dialog(pParent, wirelet::ToWidgetText(m_strTitle, false));
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the option is the flag inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_dwFlags & OFN_OVERWRITEPROMPT));
    if (!m_strFileName.IsEmpty())
        dialog.selectFile(QFile::decodeName(QByteArray(m_strFileName.GetString())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    const QByteArray path = QFile::encodeName(dialog.selectedFiles().constFirst());
    m_strPathName = CString(path.constData(), static_cast<std::size_t>(path.size()));
    return IDOK;
}
