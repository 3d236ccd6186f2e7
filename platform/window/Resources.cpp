/*
 * Looks up resources by number: strings and dialog templates in the table the application
 * registers, images in Qt's resource system. Icons and cursors are decoded on first use and kept
 * in maps, and their handles are plain pointers to objects those maps own, so callers must not
 * free them. SetCursor acts on one shared target widget, which is set by BeginSetCursor and
 * cleared by EndSetCursor.
 */
#include "platform/window/Resources.h"

#include "CursorFile.h"
#include "ResourceImages.h"

#include <QFile>
#include <QImageReader>
#include <QWidget>
#include <map>
#include <memory>

// What a resource handle names: an icon with all its images, or a cursor.
struct HICON__ {
    QIcon icon;
    QCursor cursor;
};

namespace {

constexpr STRINGTABLE_ENTRY kPlatformStrings[] = {
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
};

QString ResourcePath(const char* pszKind, UINT nID) {
    // Kind "icon" and number 128 give ":/icon/128".
    return QStringLiteral(":/%1/%2").arg(QLatin1String(pszKind)).arg(nID);
}

// The objects sit behind unique_ptr and are not erased, so a handle stays valid as the map grows,
// and loading the same number again returns the same handle.
std::map<UINT, std::unique_ptr<HICON__>>& LoadedIcons() {
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}

std::map<UINT, std::unique_ptr<HICON__>>& LoadedCursors() {
    static std::map<UINT, std::unique_ptr<HICON__>> cursors;
    return cursors;
}

QWidget* g_pCursorTarget = nullptr;

const RESOURCE_TABLE* g_pResourceTable = nullptr;

} // namespace

void wirelet::SetResourceTable(const RESOURCE_TABLE& table) {
    // Only the address is kept, so the table must outlive every later lookup.
    g_pResourceTable = &table;
}

const RESOURCE_TABLE& wirelet::ResourceTable() {
    static const RESOURCE_TABLE empty = {{}, {}, "", "", ""};
    return g_pResourceTable ? *g_pResourceTable : empty;
}

BOOL AfxLoadString(UINT nID, CString& str) {
    str.Empty();
    // The application's strings are searched first, so one with the same number takes the place of
    // a platform string.
    for (const STRINGTABLE_ENTRY& entry : wirelet::ResourceTable().strings) {
        if (entry.nID == nID) {
            str = entry.pszText;
            return TRUE;
        }
    }
    for (const STRINGTABLE_ENTRY& entry : kPlatformStrings) {
        if (entry.nID == nID) {
            str = entry.pszText;
            return TRUE;
        }
    }
    return FALSE;
}

const DLGTEMPLATE* wirelet::FindDialogTemplate(UINT nID) {
    for (const DLGTEMPLATE* pTemplate : wirelet::ResourceTable().dialogs) {
        if (pTemplate->nID == nID)
            return pTemplate;
    }
    return nullptr;
}

HICON wirelet::LoadIcon(UINT nID) {
    auto& icons = LoadedIcons();
    if (auto it = icons.find(nID); it != icons.end())
        return it->second.get();
    // Every image of the file goes into the icon, so each size is drawn from
    // its own picture rather than scaled.
    QImageReader reader(ResourcePath("icon", nID));
    auto pIcon = std::make_unique<HICON__>();
    for (int i = 0; i < reader.imageCount(); ++i) {
        // An image that cannot be reached ends the loop and keeps those read so far; one that
        // fails to decode is merely skipped.
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            pIcon->icon.addPixmap(QPixmap::fromImage(image));
    }
    // A failure is not stored, so the next call for this number tries the file again.
    if (pIcon->icon.isNull())
        return nullptr;
    return icons.emplace(nID, std::move(pIcon)).first->second.get();
}

HCURSOR wirelet::LoadCursor(UINT nID) {
    auto& cursors = LoadedCursors();
    if (auto it = cursors.find(nID); it != cursors.end())
        return it->second.get();
    QFile file(ResourcePath("cursor", nID));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QImage image;
    QPoint hotSpot;
    if (!wirelet::ReadCursorFile(file.readAll(), image, hotSpot))
        return nullptr;
    auto pCursor = std::make_unique<HICON__>();
    pCursor->cursor = QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
    return cursors.emplace(nID, std::move(pCursor)).first->second.get();
}

HCURSOR SetCursor(HCURSOR hCursor) {
    // Without a target, outside a begin and end pair, the call changes nothing.
    if (!g_pCursorTarget)
        return nullptr;
    if (hCursor)
        g_pCursorTarget->setCursor(wirelet::CursorFromHandle(hCursor));
    else
        g_pCursorTarget->unsetCursor();
    return nullptr;
}

QIcon wirelet::IconFromHandle(HICON hIcon) {
    return hIcon ? hIcon->icon : QIcon();
}

QCursor wirelet::CursorFromHandle(HCURSOR hCursor) {
    // A handle from LoadIcon holds a default cursor, whose shape is not a bitmap, so it gets the
    // arrow just as null does.
    if (!hCursor || hCursor->cursor.shape() != Qt::BitmapCursor)
        return QCursor(Qt::ArrowCursor);
    return hCursor->cursor;
}

QPixmap wirelet::LoadBitmap(UINT nID) {
    return QPixmap(ResourcePath("bitmap", nID));
}

void wirelet::BeginSetCursor(QWidget* pWidget) {
    // There is one target, not a stack: a nested begin would replace it, and the first end would
    // clear it for both.
    g_pCursorTarget = pWidget;
}

void wirelet::EndSetCursor() {
    g_pCursorTarget = nullptr;
}
