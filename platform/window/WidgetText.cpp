/*
 * Reads and writes a widget's text through the Qt property that shows it. The widget's type is
 * tested in turn, and one that matches no test uses its window title. FromWidgetText and
 * ToWidgetText convert between CString and QString, while edit boxes go through their own
 * functions. The widget must not be null.
 */
#include "WidgetText.h"

#include "platform/editbox/EditBoxControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

CString wirelet::GetWidgetText(const QWidget* pWidget) {
    if (wirelet::IsEditBox(pWidget))
        return wirelet::EditBoxText(pWidget);
    if (auto* pLine = qobject_cast<const QLineEdit*>(pWidget))
        return wirelet::FromWidgetText(pLine->text(), false);
    if (auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return wirelet::FromWidgetText(pLabel->text(), false);
    // The common base of push buttons, check boxes and radio buttons; a group box does not derive
    // from it and needs its own test.
    if (auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return wirelet::FromWidgetText(pButton->text(), false);
    if (auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return wirelet::FromWidgetText(pGroup->title(), false);
    if (auto* pCombo = qobject_cast<const QComboBox*>(pWidget))
        return wirelet::FromWidgetText(pCombo->currentText(), false);
    return wirelet::FromWidgetText(pWidget->windowTitle(), false);
}

void wirelet::SetWidgetText(QWidget* pWidget, const CString& strText) {
    if (wirelet::IsEditBox(pWidget)) {
        wirelet::ShowEditBoxText(pWidget, strText);
    } else if (auto* pLine = qobject_cast<QLineEdit*>(pWidget)) {
        pLine->setText(wirelet::ToWidgetText(strText, false));
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        pLine->setCursorPosition(0);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        pLabel->setText(wirelet::ToWidgetText(strText, false));
    } else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        pButton->setText(wirelet::ToWidgetText(strText, false));
    } else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget)) {
        pGroup->setTitle(wirelet::ToWidgetText(strText, false));
    } else {
        pWidget->setWindowTitle(wirelet::ToWidgetText(strText, false));
    }
}
