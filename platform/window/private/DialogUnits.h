#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Dialog units: a template's positions are in quarters of the dialog font's
// average character width and eighths of its height, so a dialog keeps its
// proportions whatever font and scale it is shown with. Platform-internal.

#include <QFont>
#include <QRect>

struct DLGTEMPLATE;

class CDialogUnits {
public:
    // Base units of a font: the average width of the letters A-Z and a-z
    // (rounded), and the font's line height, in device-independent pixels.
    explicit CDialogUnits(const QFont& font);

    int ToPixelsX(int nUnits) const;
    int ToPixelsY(int nUnits) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

    int BaseY() const { return m_nBaseY; }

private:
    int m_nBaseX;
    int m_nBaseY;
};

namespace wirelet {

// The font a template's dialog is shown in: the face it names when it is
// installed, otherwise the desktop's general sans-serif font, at the point
// size the template names.
QFont DialogFont(const DLGTEMPLATE& dlgTemplate);

} // namespace wirelet
