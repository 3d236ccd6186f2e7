/*
 * Translates between LOGFONT records and Qt fonts, and keeps the text colour and background mode
 * set on a device context. A CFont holds one QFont, which CreateFontIndirect or SetQFont replaces
 * and DeleteObject drops. The CDC setters only record values; DrawIcon does the drawing and needs
 * a painter supplied by a derived class.
 */
#include "platform/window/Gdi.h"

#include "ResourceImages.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QWidget>
#include <cstring>

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont) {
    if (!pLogFont)
        return FALSE;
    const bool bFixed = (pLogFont->lfPitchAndFamily & 0x03) == FIXED_PITCH;
    QFont font = bFixed && pLogFont->lfFaceName[0] == '\0'
                     ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                     : QFont(QString::fromLocal8Bit(pLogFont->lfFaceName));
    if (bFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    // Either sign gives a size in pixels: -13 and 13 both set 13. Zero leaves the font's own size
    // alone.
    if (pLogFont->lfHeight != 0)
        font.setPixelSize(pLogFont->lfHeight < 0 ? -pLogFont->lfHeight : pLogFont->lfHeight);
    // Only two weights survive: 700 and up becomes bold, so 600 is drawn normal and GetLogFont
    // reports it as 400.
    font.setWeight(pLogFont->lfWeight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(pLogFont->lfItalic != 0);
    font.setUnderline(pLogFont->lfUnderline != 0);
    font.setStrikeOut(pLogFont->lfStrikeOut != 0);
    SetQFont(font);
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!m_pFont || !pLogFont)
        return 0;
    *pLogFont = LOGFONT{};
    // QFontInfo describes the font actually matched, so height and pitch are those in use, while
    // the face name below is the one asked for.
    const QFontInfo info(*m_pFont);
    pLogFont->lfHeight = -info.pixelSize();
    pLogFont->lfWeight = m_pFont->bold() ? 700 : 400;
    pLogFont->lfItalic = m_pFont->italic() ? 1 : 0;
    pLogFont->lfUnderline = m_pFont->underline() ? 1 : 0;
    pLogFont->lfStrikeOut = m_pFont->strikeOut() ? 1 : 0;
    pLogFont->lfPitchAndFamily = info.fixedPitch() ? FIXED_PITCH : VARIABLE_PITCH;
    const QByteArray face = m_pFont->family().toLocal8Bit();
    // The record was zeroed above, so copying at most 31 bytes leaves a terminator; a longer name
    // is cut.
    std::strncpy(pLogFont->lfFaceName, face.constData(), sizeof(pLogFont->lfFaceName) - 1);
    return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject() {
    if (!m_pFont)
        return FALSE;
    m_pFont.reset();
    return TRUE;
}

void CFont::SetQFont(const QFont& font) {
    m_pFont = std::make_unique<QFont>(font);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    const COLORREF crOld = m_crText;
    m_crText = crColor;
    m_bTextColorSet = TRUE;
    return crOld;
}

int CDC::SetBkMode(int nBkMode) {
    const int nOld = m_nBkMode;
    m_nBkMode = nBkMode;
    return nOld;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (!m_pPainter || !hIcon)
        return FALSE;
    const int nSize = GetSystemMetrics(SM_CXICON);
    m_pPainter->drawPixmap(x, y, wirelet::IconFromHandle(hIcon).pixmap(nSize, nSize));
    return TRUE;
}

HBRUSH GetStockObject(int nObject) {
    // Stock objects are names only: the colour request's answer is read by
    // comparing with them.
    static char stock[8];
    // Each index from 0 to 7 has its own fixed address, good for comparing but not for reading as
    // a brush.
    return nObject >= 0 && nObject < 8 ? reinterpret_cast<HBRUSH>(&stock[nObject]) : nullptr;
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
