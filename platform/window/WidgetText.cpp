#include "WidgetText.h"

#include "MultiLineFeed.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextDocument>

namespace {

// Turns every CR LF into a single LF, in place, in one pass.
void JoinLineBreaks(QString& text) {
    QChar* const pBegin = text.data();
    const QChar* const pEnd = pBegin + text.size();
    QChar* pOut = pBegin;
    for (const QChar* p = pBegin; p != pEnd; ++p) {
        if (*p == u'\r' && p + 1 != pEnd && p[1] == u'\n')
            continue;
        *pOut++ = *p;
    }
    text.truncate(pOut - pBegin);
}

} // namespace

QString AfxToWidgetText(std::string_view bytes, bool bMultiLine) {
    QString text = QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (bMultiLine)
        JoinLineBreaks(text);
    return text;
}

QString AfxToWidgetText(const CString& strText, bool bMultiLine) {
    return AfxToWidgetText(strText.View(), bMultiLine);
}

CString AfxFromWidgetText(const QString& text, bool bMultiLine) {
    QString plain = text;
    if (bMultiLine) {
        plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
        plain.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    const QByteArray bytes = plain.toLocal8Bit();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

CString AfxGetWidgetText(const QWidget* pWidget) {
    if (auto* pEdit = qobject_cast<const QPlainTextEdit*>(pWidget)) {
        AfxCompleteWidgetText(const_cast<QPlainTextEdit*>(pEdit));
        return AfxFromWidgetText(pEdit->document()->toRawText(), true);
    }
    if (auto* pLine = qobject_cast<const QLineEdit*>(pWidget))
        return AfxFromWidgetText(pLine->text(), false);
    if (auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return AfxFromWidgetText(pLabel->text(), false);
    if (auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return AfxFromWidgetText(pButton->text(), false);
    if (auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return AfxFromWidgetText(pGroup->title(), false);
    if (auto* pCombo = qobject_cast<const QComboBox*>(pWidget))
        return AfxFromWidgetText(pCombo->currentText(), false);
    return AfxFromWidgetText(pWidget->windowTitle(), false);
}

void AfxSetWidgetText(QWidget* pWidget, const CString& strText) {
    if (auto* pEdit = qobject_cast<QPlainTextEdit*>(pWidget)) {
        pEdit->setPlainText(AfxToWidgetText(strText, true));
        pEdit->moveCursor(QTextCursor::Start);
        pEdit->verticalScrollBar()->setValue(0);
        pEdit->horizontalScrollBar()->setValue(0);
    } else if (auto* pLine = qobject_cast<QLineEdit*>(pWidget)) {
        pLine->setText(AfxToWidgetText(strText, false));
        pLine->setCursorPosition(0);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        pLabel->setText(AfxToWidgetText(strText, false));
    } else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        pButton->setText(AfxToWidgetText(strText, false));
    } else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget)) {
        pGroup->setTitle(AfxToWidgetText(strText, false));
    } else {
        pWidget->setWindowTitle(AfxToWidgetText(strText, false));
    }
}
