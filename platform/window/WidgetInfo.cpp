/*
 * Keeps a control's number, style, kind and window handle as dynamic properties on the QWidget
 * itself, so they go when the widget goes and no separate table must be kept in step.
 * SetWidgetInfo writes the first three from the dialog item; FindControl then searches by the
 * number.
 */
#include "WidgetInfo.h"

#include "platform/window/WindowHandle.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kIdProperty = "wireletCtrlId";
constexpr const char* kStyleProperty = "wireletStyle";
constexpr const char* kStaticProperty = "wireletStatic";
constexpr const char* kHandleProperty = "wireletHwnd";

} // namespace

void wirelet::SetWidgetInfo(QWidget* pWidget, const DLGITEMTEMPLATE& item) {
    pWidget->setProperty(kIdProperty, item.nID);
    pWidget->setProperty(kStyleProperty, static_cast<uint>(item.style));
    pWidget->setProperty(kStaticProperty, item.kind == ControlKind::Static);
}

int wirelet::GetWidgetId(const QWidget* pWidget) {
    const QVariant v = pWidget->property(kIdProperty);
    // A widget that never got a number reads as 0.
    return v.isValid() ? v.toInt() : 0;
}

DWORD wirelet::GetWidgetStyle(const QWidget* pWidget) {
    return pWidget->property(kStyleProperty).toUInt();
}

BOOL wirelet::IsStaticWidget(const QWidget* pWidget) {
    return pWidget->property(kStaticProperty).toBool();
}

QWidget* wirelet::FindControl(const QWidget* pDialog, int nID) {
    if (!pDialog || nID == IDC_STATIC)
        return nullptr;
    // Looks at direct children only; when a number occurs twice, the first child wins.
    for (QObject* pChild : pDialog->children()) {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        if (pWidget && wirelet::GetWidgetId(pWidget) == nID)
            return pWidget;
    }
    return nullptr;
}

CWnd* wirelet::GetBoundWnd(const QWidget* pWidget) {
    const QVariant v = pWidget->property(kHandleProperty);
    return v.isValid() ? wirelet::FindWindow(reinterpret_cast<HWND>(v.value<quintptr>())) : nullptr;
}

void wirelet::SetBoundWnd(QWidget* pWidget, HWND hWnd) {
    // Setting an invalid QVariant removes a dynamic property, so after a null handle GetBoundWnd
    // returns null.
    pWidget->setProperty(kHandleProperty,
                         hWnd ? QVariant::fromValue(reinterpret_cast<quintptr>(hWnd)) : QVariant());
}
