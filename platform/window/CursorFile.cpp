/*
 * Decodes the first image of a cursor file into an ARGB32 picture and reads its hot spot. The
 * headers give the sizes from which the palette, the colour rows and the mask rows are located,
 * one after the other; then each pixel is made from its colour and its mask bit. When the file is
 * refused, hotSpot may have been set already, but image is untouched.
 */
#include "CursorFile.h"

#include <QtEndian>
#include <cstdint>

namespace {

// Refers to the array without copying it, so the array must outlive the reader. The reading
// methods check no range themselves; Has is for that.
class CReader {
public:
    explicit CReader(const QByteArray& data) : m_data(data) {}
    bool Has(qsizetype nOffset, qsizetype nBytes) const {
        return nOffset >= 0 && nBytes >= 0 && nOffset + nBytes <= m_data.size();
    }
    std::uint8_t Byte(qsizetype nOffset) const {
        return static_cast<std::uint8_t>(m_data[nOffset]);
    }
    std::uint16_t Word(qsizetype nOffset) const {
        return qFromLittleEndian<quint16>(m_data.constData() + nOffset);
    }
    std::uint32_t Dword(qsizetype nOffset) const {
        return qFromLittleEndian<quint32>(m_data.constData() + nOffset);
    }

private:
    const QByteArray& m_data;
};

constexpr qsizetype kDirSize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kInfoHeaderSize = 40;

} // namespace

bool wirelet::ReadCursorFile(const QByteArray& data, QImage& image, QPoint& hotSpot) {
    const CReader in(data);
    // Type 2 marks a cursor, where an icon has 1; the word after it counts the images.
    if (!in.Has(0, kDirSize + kEntrySize) || in.Word(0) != 0 || in.Word(2) != 2 || in.Word(4) == 0)
        return false;
    const qsizetype nEntry = kDirSize;
    hotSpot = QPoint(in.Word(nEntry + 4), in.Word(nEntry + 6));
    const qsizetype nImage = in.Dword(nEntry + 12);
    if (!in.Has(nImage, kInfoHeaderSize) || in.Dword(nImage) < kInfoHeaderSize)
        return false;
    const int nWidth = static_cast<int>(in.Dword(nImage + 4));
    // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
    // rows high.
    const int nHeight = static_cast<int>(in.Dword(nImage + 8)) / 2; // colour and mask
    const int nBits = in.Word(nImage + 14);
    if (nWidth <= 0 || nWidth > 256 || nHeight <= 0 || nHeight > 256 || in.Dword(nImage + 16) != 0)
        return false;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 32)
        return false;

    const qsizetype nPalette = nImage + in.Dword(nImage);
    // A colour count of zero stands for the full palette of the depth, such as 16 colours at 4
    // bits.
    const int nColours =
        nBits <= 8 ? (in.Dword(nImage + 32) ? int(in.Dword(nImage + 32)) : 1 << nBits) : 0;
    const qsizetype nColourBits = nPalette + 4 * nColours;
    // Rows are padded to whole 4-byte units: 33 pixels at 1 bit give (33 + 31) / 32 = 2 units, or
    // 8 bytes.
    const qsizetype nColourStride = ((nWidth * nBits + 31) / 32) * 4;
    const qsizetype nMaskBits = nColourBits + nColourStride * nHeight;
    const qsizetype nMaskStride = ((nWidth + 31) / 32) * 4;
    if (!in.Has(nPalette, 4 * nColours) || !in.Has(nMaskBits, nMaskStride * nHeight))
        return false;

    image = QImage(nWidth, nHeight, QImage::Format_ARGB32);
    for (int y = 0; y < nHeight; ++y) {
        // Rows are stored bottom-up.
        const qsizetype nRow = nColourBits + nColourStride * (nHeight - 1 - y);
        const qsizetype nMaskRow = nMaskBits + nMaskStride * (nHeight - 1 - y);
        for (int x = 0; x < nWidth; ++x) {
            QRgb rgb;
            if (nBits == 32) {
                const qsizetype p = nRow + 4 * x;
                rgb = qRgba(in.Byte(p + 2), in.Byte(p + 1), in.Byte(p), in.Byte(p + 3));
            } else {
                const int nBitOffset = x * nBits;
                // The leftmost pixel is in the highest bits: at 4 bits, x = 1 gives a bit offset
                // of 4 and a shift of 0, the low half of the first byte.
                const int nShift = 8 - nBits - nBitOffset % 8;
                const int nIndex = (in.Byte(nRow + nBitOffset / 8) >> nShift) & ((1 << nBits) - 1);
                const qsizetype p = nPalette + 4 * (nIndex < nColours ? nIndex : 0);
                rgb = qRgb(in.Byte(p + 2), in.Byte(p + 1), in.Byte(p));
            }
            const bool bMasked = (in.Byte(nMaskRow + x / 8) >> (7 - x % 8)) & 1;
            // A 32-bit pixel with zero alpha is left to the mask, so a picture that carries no
            // alpha at all still shows.
            if (nBits == 32 && qAlpha(rgb) != 0)
                image.setPixel(x, y, rgb);
            else if (bMasked)
                // Transparent where the colour is black; a coloured pixel under
                // the mask inverts the screen, shown here as black.
                image.setPixel(x, y, (rgb & 0xFFFFFF) == 0 ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0));
            else
                image.setPixel(x, y, (rgb & 0xFFFFFF) | 0xFF000000u);
        }
    }
    return true;
}
