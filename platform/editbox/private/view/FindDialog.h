#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CFindDialog: the find window of one edit box, modeless, owned by the box.
// It searches the box's text from the caret (a CTextSearch, a slice of a few
// milliseconds at a time from a zero timer, so the window and the box stay
// responsive over a gigabyte), selects the match and scrolls it into view.
// What happened ("Not found.", a search that passed the end) is said in a
// status line that screen readers are told of when it changes; focus stays
// where it was. Escape and Close end a running search and hide the window.

#include "model/TextSearch.h"

#include <QBasicTimer>
#include <QDialog>

#include <memory>

class CEditBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CFindDialog : public QDialog {
public:
    explicit CFindDialog(CEditBox& box);
    ~CFindDialog() override;

    // Shows the window with the text to find selected, focus in it.
    void Open();
    // Finds the next match in the direction chosen (bForward as given by F3
    // and Shift+F3, or the radio buttons for Find Next); opens the window
    // when there is nothing to find yet.
    void FindNext(bool bForward);
    void FindNextAsChosen();
    bool IsSearching() const { return m_pSearch != nullptr; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void StartSearch();
    void Cancel();
    void Finished(CTextSearch::State state);
    void SetStatus(const QString& status);

    CEditBox& m_box;
    QLineEdit* m_pWhat = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QRadioButton* m_pUp = nullptr;
    QRadioButton* m_pDown = nullptr;
    QLabel* m_pStatus = nullptr;
    QBasicTimer m_slice;
    std::unique_ptr<CTextSearch> m_pSearch;
    bool m_bForward = true;
    // Searches begun again since the last request, the text having changed
    // over their match.
    int m_nRestarts = 0;
};
