#pragma once
// The receive box of the window under measurement, whichever widget shows it:
// found through the dialog by its control id and worked only through what
// every Qt widget offers (events, its accessible text, the scroll bars of a
// scroll area), so that the figures measure the box in place.

#include "platform/text/CString.h"

class CMainDlg;
class QAbstractScrollArea;
class QWidget;

// The receive box's widget; null when the window has none.
QWidget* ReceiveBox(const CMainDlg& dlg);

// The box as a scroll area, null when it is none.
QAbstractScrollArea* BoxScrollArea(QWidget* pBox);

// The widget the box paints its text on: a scroll area's viewport, else the
// box itself.
QWidget* BoxViewport(QWidget* pBox);

// The count of characters in the box, as its accessible text reports it
// (what a screen reader reads); -1 when the box offers no accessible text.
long BoxCharacters(QWidget* pBox);

// The count of lines in the box as its vertical scroll bar tells it (range
// and page step, one line a step), when it holds more than a page; -1 when
// it holds less or is no scroll area.
long BoxLines(QWidget* pBox);

// The box's text read back the window's own way (its text as a control of
// the dialog), as the commands that read the boxes get it.
CString ReadBoxBack(const CMainDlg& dlg);
