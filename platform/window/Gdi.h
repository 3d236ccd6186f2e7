#pragma once
// Drawing objects: fonts described by LOGFONT, and device contexts through
// which a window's colour request and its painting are answered.

#include "platform/window/WinUser.h"

#include <memory>

class QFont;
class QPainter;

struct LOGFONT {
    LONG lfHeight = 0; // character height in pixels; 0 for the default
    LONG lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    // FIXED_PITCH asks for a font whose characters are all as wide; with no
    // face name, the system's own fixed-pitch font.
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[32] = {};
};

// A font object; owns its font until DeleteObject or destruction.
class CFont {
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    // Fills *pLogFont with this font's description; 0 when there is no font.
    int GetLogFont(LOGFONT* pLogFont) const;
    BOOL DeleteObject();

    // Platform side: the font itself, or null.
    const QFont* GetQFont() const { return m_pFont.get(); }
    void SetQFont(const QFont& font);

private:
    std::unique_ptr<QFont> m_pFont;
};

// A device context: the text colour, background mode and (inside painting)
// the painter of one window. It owns nothing of the window.
class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Return the previous value.
    COLORREF SetTextColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const { return m_crText; }
    int GetBkMode() const { return m_nBkMode; }
    BOOL HasTextColor() const { return m_bTextColorSet; }

    // Draws an icon with its top-left corner at (x, y); FALSE outside painting.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    HDC GetSafeHdc() const { return reinterpret_cast<HDC>(const_cast<CDC*>(this)); }

protected:
    QPainter* m_pPainter = nullptr;

private:
    COLORREF m_crText = 0;
    BOOL m_bTextColorSet = FALSE;
    int m_nBkMode = OPAQUE;
};

// Stock drawing objects; NULL_BRUSH paints nothing.
HBRUSH GetStockObject(int nObject);
int GetSystemMetrics(int nIndex);
