/*
 * Turns template coordinates into pixels for a given font, and picks that font from the template.
 * The constructor measures the font once; the conversions then scale by those two base sizes.
 */
#include "DialogUnits.h"

#include "platform/window/DialogTemplate.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// x * numerator / denominator, rounded to the nearest integer.
int MulDiv(int x, int nNumerator, int nDenominator) {
    // Half the denominator is added away from zero before the truncating division: 5 * 7 / 4 gives
    // (35 + 2) / 4 = 9, and -5 gives -9.
    const long long product = static_cast<long long>(x) * nNumerator;
    const long long half = nDenominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / nDenominator
                                         : (product - half) / nDenominator);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int nAlphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // rounds the halving: 340 / 26 = 13, then 14 / 2 = 7.
    m_nBaseX = (nAlphabet / 26 + 1) / 2;
    m_nBaseY = metrics.height();
}

int CDialogUnits::ToPixelsX(int nUnits) const {
    return MulDiv(nUnits, m_nBaseX, 4);
}

int CDialogUnits::ToPixelsY(int nUnits) const {
    return MulDiv(nUnits, m_nBaseY, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

QFont wirelet::DialogFont(const DLGTEMPLATE& dlgTemplate) {
    const QString face = QString::fromLatin1(dlgTemplate.pszFaceName);
    // A face that is not installed is replaced by the system's general font, still at the
    // template's point size.
    QFont font = QFontDatabase::families().contains(face)
                     ? QFont(face)
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(dlgTemplate.nPointSize);
    return font;
}
