#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CLineLayout: one line of an edit box (its bytes without the line break),
// decoded and laid out for drawing and for finding positions in it.
//
// Bytes that are well-formed UTF-8 show as their characters; every other byte
// shows as U+FFFD. A long line is laid out in segments of a few thousand bytes,
// and only the segments that are drawn or hit get a layout, so a line of a
// megabyte costs no more to show than the part of it on screen.

#include "model/WordScanner.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class QPainter;

class CLineLayout {
public:
    CLineLayout(std::string_view bytes, const QFont& font);

    // bytes is the line after its bytes [nFrom, nOldTo) were replaced by those
    // now at [nFrom, nNewTo): only the segments around them are laid out
    // again, so typing in a line of a megabyte costs about a segment.
    void Splice(std::string_view bytes, std::size_t nFrom, std::size_t nOldTo, std::size_t nNewTo);

    std::size_t Length() const { return m_nLength; }
    qreal Width() const { return m_width; }
    // The x of a caret before byte nByte (a character boundary, or the end).
    qreal XOf(std::size_t nByte) const;
    // The character boundary nearest x.
    std::size_t ByteAt(qreal x) const;
    // The character boundaries next to nByte, within the line.
    std::size_t NextBoundary(std::size_t nByte) const;
    std::size_t PreviousBoundary(std::size_t nByte) const;
    // The character boundary at nByte or the nearest one before it.
    std::size_t BoundaryAtOrBefore(std::size_t nByte) const;
    // The text of bytes [nFrom, nTo), both on character boundaries.
    QString TextOf(std::size_t nFrom, std::size_t nTo) const;
    // The character at a boundary, or a null character at the end.
    QChar CharAt(std::size_t nByte) const;

    // The kind of a character for the word scanner, as Unicode has it: a
    // word is made of letters, digits, marks, the underscore and characters
    // beyond the Basic Multilingual Plane (emoji among them).
    static CharKind KindOf(char32_t cp);

    struct Colors {
        QColor text;
        QColor highlight;
        QColor highlightedText;
    };
    // Draws the part of the line between x positions xFrom and xTo (in line
    // coordinates) with its top-left corner at origin, bytes [nSelFrom,
    // nSelTo) selected.
    void Draw(QPainter& painter, QPointF origin, qreal xFrom, qreal xTo, std::size_t nSelFrom,
              std::size_t nSelTo, const Colors& colors) const;
    // Shows text being composed by an input method at byte nByte.
    void SetPreedit(std::size_t nByte, const QString& text);

private:
    struct Segment {
        std::size_t nFrom = 0;
        std::size_t nTo = 0;
        QString text;
        // For each UTF-16 unit of text, the byte (from the line's start) it
        // begins at; one more entry for the end.
        std::vector<std::size_t> byteOf;
        qreal x = 0;
        // Negative until measured.
        qreal width = -1;
        mutable std::unique_ptr<QTextLayout> layout;
    };

    static Segment Decode(std::string_view bytes, std::size_t nFrom, std::size_t nTo);
    // Measures the segments not yet measured and places them side by side.
    void Measure();
    const Segment& SegmentOfByte(std::size_t nByte) const;
    const Segment& SegmentOfX(qreal x) const;
    QTextLayout& LayoutOf(const Segment& segment) const;
    static int UnitOf(const Segment& segment, std::size_t nByte);

    QFont m_font;
    std::vector<Segment> m_segments;
    std::size_t m_nLength = 0;
    qreal m_width = 0;
    std::size_t m_nPreeditByte = 0;
    QString m_preedit;
};
