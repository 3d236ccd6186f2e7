#pragma once
// Keys pressed in the receive box, as a person presses them: the box is given
// the focus first, then each key goes to it as a press and a release.

#include <QtCore/qnamespace.h>

class QWidget;

// Makes the box's window active and gives the box the keyboard focus.
void FocusBox(QWidget* pBox);

// Presses and releases a printable key in the box.
void TypeInBox(QWidget* pBox, char character);

// Presses and releases a key with modifiers (e.g. Ctrl+End) in the box.
void PressInBox(QWidget* pBox, Qt::Key key, Qt::KeyboardModifiers modifiers);
