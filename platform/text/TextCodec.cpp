#include "platform/text/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

std::size_t wirelet::Utf8Sequence(std::string_view bytes, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool bOverlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool bSurrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return bOverlong || bSurrogate || cp > 0x10FFFF ? 0 : n;
}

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
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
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
