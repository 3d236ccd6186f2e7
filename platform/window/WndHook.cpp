/*
 * Turns Qt events of a bound widget into window messages for its CWnd and applies the answers to
 * the widget. The event filter picks the event, a hit test decides whether the mouse counts, and
 * Dispatch delivers the message. Handlers may destroy the window or the widget, so both are
 * checked again around each call.
 */
#include "WndHook.h"

#include "ResourceImages.h"
#include "WidgetInfo.h"
#include "platform/window/Gdi.h"
#include "platform/window/Window.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

// Packs x into the low word and y into the high word; a coordinate of -1 becomes 0xFFFF.
LPARAM PointParam(const QPoint& point) {
    return static_cast<LPARAM>(
        MAKEWPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y())));
}

constexpr WPARAM MK_LBUTTON = 0x0001;

} // namespace

CWndHook::CWndHook(CWnd* pOwner, QWidget* pWidget)
    : m_pOwner(pOwner), m_hOwner(pOwner->GetSafeHwnd()), m_pWidget(pWidget) {
    pWidget->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not be
    // asked for on hover.
    pWidget->setMouseTracking(true);
    connect(pWidget, &QObject::destroyed, this, [this] { m_pOwner->OnWidgetDestroyed(); });
    // A static asks for its colours once bound, and again at every paint.
    if (wirelet::IsStaticWidget(pWidget))
        AskForColours();
}

CWndHook::~CWndHook() {
    if (m_pWidget) {
        m_pWidget->removeEventFilter(this);
        // A widget that outlives the binding must stop naming the owner as its window.
        wirelet::SetBoundWnd(m_pWidget, nullptr);
    }
}

LRESULT CWndHook::DefWindowProc(UINT message, WPARAM, LPARAM) {
    if (message != WM_NCHITTEST)
        return 0;
    // A static without SS_NOTIFY lets the mouse through, so by default it gets neither cursor
    // requests nor presses.
    const bool bTransparent = m_pWidget && wirelet::IsStaticWidget(m_pWidget) &&
                              !(wirelet::GetWidgetStyle(m_pWidget) & SS_NOTIFY);
    return bTransparent ? HTTRANSPARENT : HTCLIENT;
}

CFont* CWndHook::GetFont() {
    if (m_pWidget)
        m_font.SetQFont(m_pWidget->font());
    // The same object is refilled on each call; once the widget is gone it keeps the font last
    // read.
    return &m_font;
}

bool CWndHook::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Looking up the handle first avoids calling into a destroyed owner, since handles are never
    // reused.
    return CWnd::FromHandle(m_hOwner) == m_pOwner &&
           wirelet::HandleWidgetMessage(m_pOwner, message, wParam, lParam, pResult);
}

bool CWndHook::HitsClient(const QPoint& point) {
    // HTCLIENT stands when the owner is gone and no message is sent.
    LRESULT nHit = HTCLIENT;
    Dispatch(WM_NCHITTEST, 0, PointParam(point), &nHit);
    return nHit != HTTRANSPARENT;
}

void CWndHook::AskForCursor(const QPoint& point) {
    if (!m_pWidget || !HitsClient(point))
        return;
    // This local pointer turns null if the handler destroys the widget, so unsetCursor is not
    // called on a dead one.
    QPointer<QWidget> pWidget = m_pWidget;
    wirelet::BeginSetCursor(pWidget);
    LRESULT nResult = FALSE;
    const bool bHandled = Dispatch(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hOwner),
                                   MAKEWPARAM(static_cast<WORD>(HTCLIENT), 0x0200), &nResult);
    wirelet::EndSetCursor();
    // A cursor shown by the handler stays until a later request is left to
    // the default; a widget's own cursor (an edit's I-beam) is never touched.
    if (bHandled && nResult)
        m_bCursorShown = true;
    else if (pWidget && m_bCursorShown) {
        pWidget->unsetCursor();
        m_bCursorShown = false;
    }
}

void CWndHook::AskForColours() {
    CDC dc;
    LRESULT nBrush = 0;
    // No answer or a zero brush leaves the widget's colours as they are.
    if (!Dispatch(WM_REFLECT_CTLCOLOR, reinterpret_cast<WPARAM>(&dc), CTLCOLOR_STATIC, &nBrush) ||
        !nBrush || !m_pWidget)
        return;
    // Only what differs is set: a palette change repaints the widget, and this
    // runs on every paint.
    if (dc.HasTextColor()) {
        const COLORREF cr = dc.GetTextColor();
        const QColor colour(GetRValue(cr), GetGValue(cr), GetBValue(cr));
        if (m_pWidget->palette().color(QPalette::WindowText) != colour) {
            QPalette palette = m_pWidget->palette();
            palette.setColor(QPalette::WindowText, colour);
            m_pWidget->setPalette(palette);
        }
    }
    // Either a null brush or TRANSPARENT mode is enough to turn the background fill off.
    const bool bFill = !(reinterpret_cast<HBRUSH>(nBrush) == GetStockObject(NULL_BRUSH) ||
                         dc.GetBkMode() == TRANSPARENT);
    if (m_pWidget->autoFillBackground() != bFill)
        m_pWidget->setAutoFillBackground(bFill);
}

bool CWndHook::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched != m_pWidget)
        return false;
    switch (pEvent->type()) {
    case QEvent::Enter:
        AskForCursor(static_cast<QEnterEvent*>(pEvent)->position().toPoint());
        return false;
    case QEvent::MouseMove:
        AskForCursor(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
        return false;
    case QEvent::MouseButtonPress: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        const QPoint point = pMouse->position().toPoint();
        if (!HitsClient(point))
            return false;
        LRESULT nResult = 0;
        // Only a press that the handler dealt with is kept from the widget; otherwise the widget
        // handles it itself.
        return Dispatch(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point), &nResult);
    }
    case QEvent::Paint:
        // The filter runs before the widget paints, so this same paint already uses the new
        // colours.
        if (wirelet::IsStaticWidget(m_pWidget))
            AskForColours();
        return false;
    default:
        return false;
    }
}
