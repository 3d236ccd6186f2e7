#pragma once
// Saving a box's text from a test: the file chosen beforehand, Save As
// started with its key, and the save waited for.

#include "tests/support/Pump.h"
#include "view/EditBox.h"
#include "view/EditBoxSave.h"

#include <QString>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

inline bool IsSaving(const CEditBox* pBox) {
    for (const QObject* pChild : pBox->children()) {
        if (dynamic_cast<const CEditBoxSave*>(pChild))
            return true;
    }
    return false;
}

// Answers the question where to save with path while it lives.
class CChosenFile {
public:
    explicit CChosenFile(const QString& path) {
        SetSaveFileChooser([path](QWidget*) { return path; });
    }
    ~CChosenFile() { SetSaveFileChooser({}); }
};

// Presses Ctrl+S in the box, runs during() while the save has only begun,
// and waits for the save to end.
inline void SaveWithKey(CEditBox* pBox, const std::function<void()>& during = {}) {
    QTest::keyClick(pBox, Qt::Key_S, Qt::ControlModifier);
    if (during)
        during();
    EXPECT_TRUE(PumpUntil([&] { return !IsSaving(pBox); })) << "the save did not end";
}
