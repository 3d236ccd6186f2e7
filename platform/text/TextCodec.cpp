#include "platform/text/TextCodec.h"

#include <QByteArray>
#include <QString>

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
