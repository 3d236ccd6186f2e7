#include "view/EditBoxClipboard.h"

#include "model/ReaderText.h"
#include "platform/text/TextCodec.h"
#include "view/EditBox.h"

#include <algorithm>

namespace {

// A clip is decoded this many bytes at a time, so that its bytes are never
// all copied at once on their way into the text.
constexpr std::size_t kSliceBytes = 1024 * 1024;

// The clip as the widgets give text: decoded, each line break as one "\n".
QString WidgetText(const CTextClip& clip) {
    QString text;
    text.reserve(static_cast<qsizetype>(clip.Length()));
    const std::size_t nLength = clip.Length();
    for (std::size_t nPos = 0; nPos < nLength;) {
        // Slices end where a character starts and no CR LF pair is split,
        // so they decode as the whole would.
        std::size_t nEnd = std::min(nLength, nPos + kSliceBytes);
        while (nEnd < nLength && !wirelet::IsUnitCut(clip.ByteAt(nEnd - 1), clip.ByteAt(nEnd)))
            ++nEnd;
        text += wirelet::ToWidgetText(clip.Bytes(nPos, nEnd), true);
        nPos = nEnd;
    }
    return text;
}

bool IsPlainText(const QString& mimeType) {
    return mimeType == QLatin1String("text/plain");
}

} // namespace

QStringList CClipData::formats() const {
    return {QStringLiteral("text/plain")};
}

bool CClipData::hasFormat(const QString& mimeType) const {
    return IsPlainText(mimeType);
}

QVariant CClipData::retrieveData(const QString& mimeType, QMetaType) const {
    if (!IsPlainText(mimeType))
        return {};
    return WidgetText(m_clip);
}

CTextClip CSelectionData::Clip() const {
    if (!m_pBox)
        return {};
    return m_pBox->Text().Copy(m_pBox->SelectionStart(), m_pBox->SelectionEnd());
}

QStringList CSelectionData::formats() const {
    return {QStringLiteral("text/plain")};
}

bool CSelectionData::hasFormat(const QString& mimeType) const {
    return IsPlainText(mimeType);
}

QVariant CSelectionData::retrieveData(const QString& mimeType, QMetaType) const {
    if (!m_pBox || !IsPlainText(mimeType))
        return {};
    return WidgetText(Clip());
}
