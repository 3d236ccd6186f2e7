#pragma once
// A multi-line edit box on its own: in a plain window shown offscreen, with
// the focus, showing a text put in from a string the way data exchange does.

#include "platform/text/CString.h"
#include "view/EditBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <string>
#include <string_view>

class CBareEditBox {
public:
    explicit CBareEditBox(std::string_view text, QSize size = QSize(320, 200))
        : m_pBox(new CEditBox(&m_window)), m_strText(text) {
        QGuiApplication::clipboard()->clear();
        m_window.resize(size);
        m_pBox->setGeometry(QRect(QPoint(0, 0), size));
        m_window.show();
        m_pBox->setFocus();
        m_pBox->ShowText(m_strText);
    }

    CEditBox* Box() const { return m_pBox; }
    // The string whose text the box was given.
    CString& String() { return m_strText; }
    // The box's whole text, byte for byte.
    std::string Bytes() const { return m_pBox->Text().Bytes(0, m_pBox->Text().Length()); }

private:
    QWidget m_window;
    CEditBox* m_pBox;
    CString m_strText;
};
