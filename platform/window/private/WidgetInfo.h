#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// What the dialog builder records on each control widget (its id, template
// style and kind), and how the rest of the platform finds controls again.
// Platform-internal: only the platform's sources include this header.

#include "platform/window/DialogTemplate.h"

class QWidget;
class CWnd;

namespace wirelet {

// Records a control's template data on its widget.
void SetWidgetInfo(QWidget* pWidget, const DLGITEMTEMPLATE& item);
int GetWidgetId(const QWidget* pWidget);
DWORD GetWidgetStyle(const QWidget* pWidget);
// TRUE for a control built from a Static item of a template.
BOOL IsStaticWidget(const QWidget* pWidget);

// The control nID among the direct children of pDialog; null when none.
QWidget* FindControl(const QWidget* pDialog, int nID);

// The object bound to a widget, if any (set by CWnd while it stands for it).
CWnd* GetBoundWnd(const QWidget* pWidget);
void SetBoundWnd(QWidget* pWidget, HWND hWnd);

} // namespace wirelet
