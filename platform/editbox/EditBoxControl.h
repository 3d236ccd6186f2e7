#pragma once
// The multi-line edit box as the rest of the framework sees it: made for a
// dialog's multi-line edit control, told apart from other widgets, and its
// text put in and read back through a string that shares its bytes with the
// box (see CEditBox for what the box does). Every call but CreateEditBox
// takes any widget and does nothing, or answers empty, for one that is not
// an edit box.

#include "platform/text/CString.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CRecordFormat;
class QMenu;
class QPoint;
class QWidget;

namespace wirelet {

struct EditBoxStyle {
    bool bReadOnly = false;
    bool bBorder = true;
    bool bVerticalScrollBar = false;
    bool bHorizontalScrollBar = false;
};

// A new edit box, a child of pParent.
QWidget* CreateEditBox(QWidget* pParent, const EditBoxStyle& style);
bool IsEditBox(const QWidget* pWidget);

// The box's whole text, a copy of its bytes.
CString EditBoxText(const QWidget* pWidget);
// True when strText holds exactly what the box shows, unedited, in the
// storage it shares with the box: nothing to compare.
bool EditBoxShowsTextOf(const QWidget* pWidget, const CString& strText);
// Shows strText's contents, shared with it rather than copied, from the first
// line, the caret at the start, nothing selected.
void ShowEditBoxText(QWidget* pWidget, const CString& strText);
// Puts what strText holds in front of the text the box showed or wrote last
// in front of the box's text as the user has it, keeping the user's edits;
// any other strText is shown as by ShowEditBoxText.
void ShowEditBoxGrownText(QWidget* pWidget, const CString& strText);
// Makes strText the box's whole text: nothing is copied when strText holds it
// already, and an edited box changes strText only where the user did.
void WriteEditBoxText(QWidget* pWidget, CString& strText);
void SelectAllEditBoxText(QWidget* pWidget);

// Calls onChange after each change of the box's text, inside the change: it
// may only take note of it.
void SetEditBoxChangeHandler(QWidget* pWidget, std::function<void()> onChange);

// Gives the box the format of the records its text may hold, which finding
// bytes reads; without one its find window has no bytes mode.
void SetEditBoxRecordFormat(QWidget* pWidget, const CRecordFormat* pFormat);

// The box's own items of its context menu, for a menu that adds more.
void AppendEditBoxMenuItems(QWidget* pWidget, QMenu& menu);
// Where the box's menu shows when opened from the keyboard (global).
QPoint EditBoxMenuPoint(const QWidget* pWidget);

// Drops the undo and redo steps of every edit box there is: what the program
// gives up before it would stop reading for want of memory. Returns the
// memory they kept at most (0: there were none).
std::uint64_t DropEditBoxHistories();

// Makes screen readers see every edit box through its own interface; once per
// program.
void InstallEditBoxAccessibility();

} // namespace wirelet
