#include "platform/text/TextCodec.h"

#include "platform/text/ByteRules.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace {

// Turns every CR LF into a single LF, in place, in one pass.
void JoinLineBreaks(QString& text) {
    QChar* const pBegin = text.data();
    const QChar* const pEnd = pBegin + text.size();
    QChar* pOut = pBegin;
    for (const QChar* p = pBegin; p != pEnd; ++p) {
        if (p + 1 != pEnd && wirelet::IsCrLf(p->unicode(), p[1].unicode()))
            continue;
        *pOut++ = *p;
    }
    text.truncate(pOut - pBegin);
}

} // namespace

QString wirelet::ToWidgetText(std::string_view bytes, bool bMultiLine) {
    QString text = QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (bMultiLine)
        JoinLineBreaks(text);
    return text;
}

QString wirelet::ToWidgetText(const CString& strText, bool bMultiLine) {
    return ToWidgetText(strText.View(), bMultiLine);
}

CString wirelet::FromWidgetText(const QString& text, bool bMultiLine) {
    QString plain = text;
    if (bMultiLine) {
        plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
        plain.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    const QByteArray bytes = plain.toLocal8Bit();
    return CString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CSharedText wirelet::SharedFromWidgetText(const QString& text) {
    // Each stretch between line breaks is encoded straight into the storage
    // and each break written as CR LF. A line break is one unit that becomes
    // two bytes, so room for the encoder's most per unit is room enough.
    // Stateless: a lone surrogate before a break is replaced where it is.
    QStringEncoder encoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    CByteBuffer buffer(static_cast<std::size_t>(encoder.requiredSpace(text.size())) + 1);
    char* const pBegin = buffer.Data();
    char* pOut = pBegin;
    const QChar* pSlice = text.constData();
    const QChar* const pEnd = pSlice + text.size();
    for (const QChar* p = pSlice; p != pEnd; ++p) {
        if (*p != u'\n' && *p != QChar::LineSeparator && *p != QChar::ParagraphSeparator)
            continue;
        pOut = encoder.appendToBuffer(pOut, QStringView(pSlice, p));
        *pOut++ = '\r';
        *pOut++ = '\n';
        pSlice = p + 1;
    }
    pOut = encoder.appendToBuffer(pOut, QStringView(pSlice, pEnd));
    const auto nLength = static_cast<std::size_t>(pOut - pBegin);
    const std::size_t nSize = buffer.Size();
    return CSharedText(std::move(buffer), nSize - nLength, nLength);
}
