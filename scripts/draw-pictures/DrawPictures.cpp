// Draws the program's pictures and writes them in the formats the resources
// keep: the icon (eight images), the hand cursor and the banner bitmap.
// Also draws the icon as PNG files for the desktop's icon theme, one for each
// size the installed program provides.
// Usage: DrawPictures <pictures folder> <theme icons folder>. Run by
// scripts/draw-pictures.sh; the outputs are committed under res/pictures/ and
// packaging/icons/.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

void PutWord(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void PutDword(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void PutInfoHeader(QByteArray& out, int nWidth, int nHeight, int nBits, quint32 nImageSize,
                   quint32 nColours, quint32 nPixelsPerMetre) {
    PutDword(out, 40);
    PutDword(out, static_cast<quint32>(nWidth));
    PutDword(out, static_cast<quint32>(nHeight));
    PutWord(out, 1);
    PutWord(out, static_cast<quint16>(nBits));
    PutDword(out, 0); // uncompressed
    PutDword(out, nImageSize);
    PutDword(out, nPixelsPerMetre);
    PutDword(out, nPixelsPerMetre);
    PutDword(out, nColours);
    PutDword(out, 0);
}

// Appends the pixels as 32-bit blue, green, red, alpha, rows bottom-up; the
// fourth byte is 0 where the format has no alpha.
void PutPixels32(QByteArray& out, const QImage& image, bool bAlpha) {
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append(static_cast<char>(bAlpha ? qAlpha(c) : 0));
        }
    }
}

// The transparency mask of an icon or cursor image: 1 bit per pixel, rows
// padded to 32 bits, bottom-up; 1 where the picture is transparent.
QByteArray AndMask(const QImage& image) {
    const int nStride = ((image.width() + 31) / 32) * 4;
    QByteArray mask(nStride * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        char* pRow = mask.data() + nStride * (image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                pRow[x / 8] = static_cast<char>(pRow[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return mask;
}

// A fixed 256-colour palette: the 6x6x6 colour cube and 40 greys.
std::vector<QRgb> Palette256() {
    std::vector<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i) {
        const int v = 4 + i * 251 / 39;
        palette.push_back(qRgb(v, v, v));
    }
    return palette;
}

int Nearest(const std::vector<QRgb>& palette, QRgb c) {
    int nBest = 0;
    int nBestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = qRed(palette[i]) - qRed(c);
        const int dg = qGreen(palette[i]) - qGreen(c);
        const int db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < nBestDistance) {
            nBestDistance = d;
            nBest = i;
        }
    }
    return nBest;
}

// One icon image as stored in an icon file: header, palette, pixels, mask.
QByteArray IconImage(const QImage& image, int nBits) {
    const int w = image.width();
    const int h = image.height();
    const QByteArray mask = AndMask(image);
    QByteArray out;
    if (nBits == 32) {
        PutInfoHeader(out, w, 2 * h, 32, w * h * 4 + mask.size(), 0, 0);
        PutPixels32(out, image, true);
    } else {
        const std::vector<QRgb> palette = Palette256();
        const int nStride = ((w * 8 + 31) / 32) * 4;
        PutInfoHeader(out, w, 2 * h, 8, nStride * h + mask.size(), 256, 0);
        for (QRgb c : palette) {
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append('\0');
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(nStride, '\0');
            for (int x = 0; x < w; ++x) {
                const QRgb c = image.pixel(x, y);
                // Transparent pixels are black under the mask.
                row[x] = static_cast<char>(qAlpha(c) < 128 ? Nearest(palette, qRgb(0, 0, 0))
                                                           : Nearest(palette, c));
            }
            out.append(row);
        }
    }
    out.append(mask);
    return out;
}

// The mark: a "W" drawn as one wire, ending in two plugs, white on a blue
// rounded square. Strokes grow a little at small sizes so they stay legible.
QImage DrawMark(int nSize) {
    QImage image(nSize, nSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = nSize;
    const qreal inset = nSize <= 16 ? 0.0 : s * 0.03;
    const QRectF box(inset, inset, s - 2 * inset, s - 2 * inset);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0x2F, 0x80, 0xE0));
    fill.setColorAt(1, QColor(0x12, 0x3E, 0x8C));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, s * 0.2, s * 0.2);

    const qreal stroke = nSize <= 16 ? 2.0 : nSize <= 24 ? 2.6 : s * 0.1;
    QPainterPath wire;
    wire.moveTo(s * 0.2, s * 0.3);
    wire.lineTo(s * 0.33, s * 0.74);
    wire.lineTo(s * 0.5, s * 0.42);
    wire.lineTo(s * 0.67, s * 0.74);
    wire.lineTo(s * 0.8, s * 0.3);
    p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wire);
    const qreal plug = nSize <= 16 ? 1.6 : s * 0.085;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x3C));
    p.drawEllipse(QPointF(s * 0.2, s * 0.24), plug, plug);
    p.drawEllipse(QPointF(s * 0.8, s * 0.24), plug, plug);
    return image;
}

QByteArray IconFile() {
    struct Entry {
        int nSize;
        int nBits;
    };
    const Entry entries[] = {{32, 8},  {24, 8},  {16, 8},  {128, 32},
                             {48, 32}, {32, 32}, {24, 32}, {16, 32}};
    const int nCount = static_cast<int>(std::size(entries));
    std::vector<QByteArray> images;
    for (const Entry& e : entries)
        images.push_back(IconImage(DrawMark(e.nSize), e.nBits));
    QByteArray out;
    PutWord(out, 0);
    PutWord(out, 1); // icon
    PutWord(out, static_cast<quint16>(nCount));
    quint32 nOffset = 6 + 16 * nCount;
    for (int i = 0; i < nCount; ++i) {
        const int nSize = entries[i].nSize;
        out.append(static_cast<char>(nSize >= 256 ? 0 : nSize));
        out.append(static_cast<char>(nSize >= 256 ? 0 : nSize));
        out.append('\0'); // colour count: 0 for 256 colours and more
        out.append('\0');
        PutWord(out, 1);
        PutWord(out, static_cast<quint16>(entries[i].nBits));
        PutDword(out, static_cast<quint32>(images[i].size()));
        PutDword(out, nOffset);
        nOffset += images[i].size();
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

// The hand: index finger raised, black outline ('#'), white inside ('o'),
// transparent around ('.'). The fingertip's left pixel is the hot spot (5, 0).
const char* const kHand[] = {
    ".....##",          "....#oo#",         "....#oo#",         "....#oo#",
    "....#oo#",         "....#oo###",       "....#oo#oo###",    "....#oo#oo#oo##",
    "....#oo#oo#oo#o#", ".##.#oo#oo#oo#o#", "#oo##oo#oo#oo#o#", "#ooo#oooooooooo#",
    ".#ooooooooooooo#", "..#oooooooooooo#", "..#oooooooooooo#", "...#ooooooooooo#",
    "...#oooooooooo#",  "....#ooooooooo#",  "....#ooooooooo#",  "....###########",
};

QByteArray CursorFile() {
    constexpr int kSize = 32;
    constexpr int kStride = 4;
    QByteArray colour(kStride * kSize, '\0');
    QByteArray mask(kStride * kSize, '\xFF');
    const int nRows = static_cast<int>(std::size(kHand));
    for (int y = 0; y < nRows; ++y) {
        const int nRow = kStride * (kSize - 1 - y); // bottom-up
        for (int x = 0; kHand[y][x]; ++x) {
            const char ch = kHand[y][x];
            if (ch == '.')
                continue;
            mask[nRow + x / 8] = static_cast<char>(mask[nRow + x / 8] & ~(0x80 >> (x % 8)));
            if (ch == 'o')
                colour[nRow + x / 8] = static_cast<char>(colour[nRow + x / 8] | (0x80 >> (x % 8)));
        }
    }
    QByteArray image;
    PutInfoHeader(image, kSize, 2 * kSize, 1, colour.size() + mask.size(), 2, 0);
    PutDword(image, 0x00000000); // palette: black
    PutDword(image, 0x00FFFFFF); // white
    image.append(colour);
    image.append(mask);

    QByteArray out;
    PutWord(out, 0);
    PutWord(out, 2); // cursor
    PutWord(out, 1);
    out.append(static_cast<char>(kSize));
    out.append(static_cast<char>(kSize));
    out.append(static_cast<char>(2));
    out.append('\0');
    PutWord(out, 5); // hot spot x
    PutWord(out, 0); // hot spot y
    PutDword(out, static_cast<quint32>(image.size()));
    PutDword(out, 6 + 16);
    out.append(image);
    return out;
}

QImage DrawBanner() {
    QImage image(609, 86, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 609, 86);
    sky.setColorAt(0, QColor(0x0E, 0x2A, 0x5C));
    sky.setColorAt(1, QColor(0x14, 0x6C, 0x8C));
    p.fillRect(image.rect(), sky);

    // A wire running across, with packets on it.
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawLine(QPointF(380, 60), QPointF(600, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x3C));
    for (int i = 0; i < 6; ++i)
        p.drawRoundedRect(QRectF(392 + i * 34 + (i % 2) * 6, 55, 16, 10), 3, 3);

    p.drawImage(QPoint(14, 11), DrawMark(64));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(92, 6, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wirelet"));

    QFont tagline(QStringLiteral("DejaVu Sans"));
    tagline.setPixelSize(15);
    p.setFont(tagline);
    p.setPen(QColor(0xD8, 0xE8, 0xF8));
    p.drawText(QRectF(94, 52, 420, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("TCP connections, tried out by hand"));
    return image;
}

// A 32-bit bitmap file: no compression, rows bottom-up, 2834 pixels per metre.
QByteArray BitmapFile(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    const quint32 nPixels = static_cast<quint32>(w * h * 4);
    QByteArray out;
    out.append("BM", 2);
    PutDword(out, 14 + 40 + nPixels);
    PutDword(out, 0);
    PutDword(out, 14 + 40);
    PutInfoHeader(out, w, h, 32, nPixels, 0, 2834);
    PutPixels32(out, image, false);
    return out;
}

// The theme icons: <folder>/<size>.png for each size of the hicolor theme
// that the installed program fills.
bool WriteThemeIcons(const QString& dir) {
    for (const int nSize : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = dir + QStringLiteral("/%1.png").arg(nSize);
        if (!DrawMark(nSize).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: DrawPictures <pictures folder> <theme icons folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool bOk = Write(dir + QStringLiteral("/Wirelet.ico"), IconFile()) &&
                     Write(dir + QStringLiteral("/LinkHand.cur"), CursorFile()) &&
                     Write(dir + QStringLiteral("/Banner.bmp"), BitmapFile(DrawBanner())) &&
                     WriteThemeIcons(QString::fromLocal8Bit(argv[2]));
    return bOk ? 0 : 1;
}
