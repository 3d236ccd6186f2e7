/*
 * Times a loop that cuts the dump into pieces of whole lines, inserts each at the document's start
 * and begins the dump again when it runs out, until the given time is up. Painting and other
 * events get a turn between pieces, once a frame's time has passed. The characters inserted are
 * then converted back to received bytes, which gives the rate.
 */
#include "bench/support/TextWidgetCeiling.h"
#include "bench/support/Clocks.h"
#include "bench/support/HugePages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qsizetype kPieceChars = 256 * 1024;
constexpr qint64 kFrameMs = 16;
// As often as the receive box advises its memory (in bytes of text).
constexpr qsizetype kAdviceEveryChars = 16 * 1024 * 1024;

} // namespace

double TextWidgetCeiling(const QWidget* pLike, std::string_view dumpText, std::size_t nBytes,
                         std::chrono::milliseconds duration) {
    QPlainTextEdit box;
    box.setFont(pLike->font());
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(pLike->size());
    box.setUndoRedoEnabled(false);
    box.show();
    QString text = QString::fromLatin1(dumpText.data(), static_cast<qsizetype>(dumpText.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // Taken after the line breaks shrink to one character, since nInserted counts those
    // characters: a full line of 16 bytes with a four-digit offset is 81 of them, about 5.06 per
    // byte.
    const double nCharsPerByte = static_cast<double>(text.size()) / static_cast<double>(nBytes);
    const BenchClock::time_point start = BenchClock::now();
    const BenchClock::time_point end = start + duration;
    qsizetype nInserted = 0;
    qsizetype nSinceAdvice = 0;
    qsizetype nAt = 0;
    QElapsedTimer frame;
    frame.start();
    while (BenchClock::now() < end) {
        // The next piece ends after a line break.
        qsizetype nEnd = std::min(nAt + kPieceChars, text.size());
        // With no line break further on, indexOf() gives -1 and nEnd becomes 0, which the next
        // check turns into the rest of the text.
        if (nEnd < text.size())
            nEnd = text.indexOf(QLatin1Char('\n'), nEnd) + 1;
        if (nEnd <= 0)
            nEnd = text.size();
        QTextCursor cursor(box.document());
        cursor.beginEditBlock();
        cursor.insertText(text.mid(nAt, nEnd - nAt));
        cursor.endEditBlock();
        nInserted += nEnd - nAt;
        nSinceAdvice += nEnd - nAt;
        if (nSinceAdvice >= kAdviceEveryChars) {
            nSinceAdvice = 0;
            AdviseHugePages();
        }
        nAt = nEnd == text.size() ? 0 : nEnd;
        if (frame.elapsed() >= kFrameMs) {
            QCoreApplication::processEvents();
            frame.start();
        }
    }
    // The clock is read again because the last piece and its events can run past end.
    const double seconds = SecondsBetween(start, BenchClock::now());
    return static_cast<double>(nInserted) / nCharsPerByte / seconds / 1e6;
}
