/*
 * Sends key clicks through QTest, which delivers them directly, so the box has received the key
 * when the call returns.
 */
#include "bench/support/BoxKeys.h"

#include <QTest>
#include <QWidget>

void FocusBox(QWidget* pBox) {
    pBox->activateWindow();
    pBox->setFocus(Qt::MouseFocusReason);
}

void TypeInBox(QWidget* pBox, char character) {
    QTest::keyClick(pBox, character);
}

void PressInBox(QWidget* pBox, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(pBox, key, modifiers);
}
