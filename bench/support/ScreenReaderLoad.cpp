#include "bench/support/ScreenReaderLoad.h"

#include "bench/support/Clocks.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

std::size_t g_nEvents = 0;
std::size_t g_nBytes = 0;
double g_seconds = 0;
QAccessible::UpdateHandler g_previousHandler = nullptr;

QPlatformAccessibility* PlatformAccessibility() {
    QPlatformIntegration* pIntegration = QGuiApplicationPrivate::platformIntegration();
    return pIntegration ? pIntegration->accessibility() : nullptr;
}

// The text as the bridge passes it on (UTF-8 in a bus message): its size.
std::size_t Passed(const QString& text) {
    return static_cast<std::size_t>(text.toUtf8().size());
}

// What the bridge reads of a text event: the changed text and where, and the
// caret of the object; the bytes of text passed on. Positions and states are
// read as the bridge reads them; their values go nowhere here.
std::size_t ReadTextChange(QAccessibleEvent* pEvent, QAccessibleTextInterface* pText) {
    std::size_t nBytes = 0;
    switch (pEvent->type()) {
    case QAccessible::TextInserted: {
        auto* pInsert = static_cast<QAccessibleTextInsertEvent*>(pEvent);
        nBytes = Passed(pInsert->textInserted());
        pInsert->changePosition();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* pRemove = static_cast<QAccessibleTextRemoveEvent*>(pEvent);
        nBytes = Passed(pRemove->textRemoved());
        pRemove->changePosition();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* pUpdate = static_cast<QAccessibleTextUpdateEvent*>(pEvent);
        nBytes = Passed(pUpdate->textRemoved()) + Passed(pUpdate->textInserted());
        pUpdate->changePosition();
        break;
    }
    default:
        break;
    }
    if (pText)
        pText->cursorPosition();
    return nBytes;
}

// What the bridge reads of any event (as above); the bytes of text passed on.
std::size_t ReadEvent(QAccessibleEvent* pEvent) {
    QAccessibleInterface* pAccessible = pEvent->accessibleInterface();
    if (!pAccessible || !pAccessible->isValid())
        return 0;
    QAccessibleTextInterface* pText = pAccessible->textInterface();
    switch (pEvent->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return ReadTextChange(pEvent, pText);
    case QAccessible::TextCaretMoved:
        static_cast<QAccessibleTextCursorEvent*>(pEvent)->cursorPosition();
        return 0;
    case QAccessible::TextSelectionChanged:
        if (pText && pText->selectionCount() > 0) {
            int nStart = 0, nEnd = 0;
            pText->selection(0, &nStart, &nEnd);
        }
        return 0;
    default:
        pAccessible->role();
        pAccessible->state();
        return Passed(pAccessible->text(QAccessible::Name));
    }
}

void HandleUpdate(QAccessibleEvent* pEvent) {
    const BenchClock::time_point start = BenchClock::now();
    g_nBytes += ReadEvent(pEvent);
    ++g_nEvents;
    g_seconds += SecondsSince(start);
}

} // namespace

CScreenReaderLoad::CScreenReaderLoad() {
    g_previousHandler = QAccessible::installUpdateHandler(HandleUpdate);
    if (QPlatformAccessibility* pAccessibility = PlatformAccessibility())
        pAccessibility->setActive(true);
}

CScreenReaderLoad::~CScreenReaderLoad() {
    if (QPlatformAccessibility* pAccessibility = PlatformAccessibility())
        pAccessibility->setActive(false);
    QAccessible::installUpdateHandler(g_previousHandler);
}

bool CScreenReaderLoad::IsActive() const {
    return QAccessible::isActive();
}

std::size_t CScreenReaderLoad::Events() const {
    return g_nEvents;
}

double CScreenReaderLoad::Seconds() const {
    return g_seconds;
}

std::size_t CScreenReaderLoad::TextBytes() const {
    return g_nBytes;
}
