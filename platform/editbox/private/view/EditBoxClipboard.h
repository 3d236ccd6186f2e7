#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// What an edit box puts on the clipboard and the X11 primary selection. The
// text is made only when a program asks for it, so copying all of a long
// log costs nothing until it is pasted somewhere else; a paste inside the
// program takes the box's own pieces instead (CEditBox::Paste).
//
// CClipData holds a copy or a cut as a CTextClip: the bytes as they were,
// shared rather than copied. CSelectionData is the primary selection: what
// the box has selected at the time of the paste, like the selection itself.
// Platform-internal.

#include "model/TextClip.h"

#include <QMimeData>
#include <QPointer>

class CEditBox;

class CClipData : public QMimeData {
public:
    explicit CClipData(CTextClip clip) : m_clip(std::move(clip)) {}
    const CTextClip& Clip() const { return m_clip; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    CTextClip m_clip;
};

class CSelectionData : public QMimeData {
public:
    explicit CSelectionData(CEditBox* pBox) : m_pBox(pBox) {}
    // The box's selection now; empty when the box is gone.
    CTextClip Clip() const;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QPointer<CEditBox> m_pBox;
};
