#include "WidgetInfo.h"

#include "platform/window/Window.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kIdProperty = "wireletCtrlId";
constexpr const char* kStyleProperty = "wireletStyle";
constexpr const char* kStaticProperty = "wireletStatic";
constexpr const char* kHandleProperty = "wireletHwnd";

} // namespace

void AfxSetWidgetInfo(QWidget* pWidget, const DLGITEMTEMPLATE& item) {
    pWidget->setProperty(kIdProperty, item.nID);
    pWidget->setProperty(kStyleProperty, static_cast<uint>(item.style));
    pWidget->setProperty(kStaticProperty, item.kind == ControlKind::Static);
}

int AfxGetWidgetId(const QWidget* pWidget) {
    const QVariant v = pWidget->property(kIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

DWORD AfxGetWidgetStyle(const QWidget* pWidget) {
    return pWidget->property(kStyleProperty).toUInt();
}

BOOL AfxIsStaticWidget(const QWidget* pWidget) {
    return pWidget->property(kStaticProperty).toBool();
}

QWidget* AfxFindControl(const QWidget* pDialog, int nID) {
    if (!pDialog || nID == IDC_STATIC)
        return nullptr;
    for (QObject* pChild : pDialog->children()) {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        if (pWidget && AfxGetWidgetId(pWidget) == nID)
            return pWidget;
    }
    return nullptr;
}

CWnd* AfxGetBoundWnd(const QWidget* pWidget) {
    const QVariant v = pWidget->property(kHandleProperty);
    return v.isValid() ? CWnd::FromHandle(reinterpret_cast<HWND>(v.value<quintptr>())) : nullptr;
}

void AfxSetBoundWnd(QWidget* pWidget, CWnd* pWnd) {
    pWidget->setProperty(kHandleProperty,
                         pWnd ? QVariant::fromValue(reinterpret_cast<quintptr>(pWnd->GetSafeHwnd()))
                              : QVariant());
}
