#include "platform/window/MessageBox.h"

#include "WidgetText.h"
#include "platform/window/Resources.h"
#include "platform/window/WinApp.h"

#include <QApplication>
#include <QMessageBox>

int AfxMessageBox(const char* pszText, UINT nType) {
    const QMessageBox::Icon icon =
        (nType & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    // Owned by the active window, so that it stands over it and disables it.
    QMessageBox box(icon, wirelet::ToWidgetText(CString(AfxGetAppName()), false),
                    wirelet::ToWidgetText(CString(pszText), false), QMessageBox::Ok,
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // One window program: application-modal and system-modal boxes are the same.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
    CString strText;
    AfxLoadString(nIDPrompt, strText);
    return AfxMessageBox(strText.GetString(), nType);
}
