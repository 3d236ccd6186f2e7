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
// With "Bytes (hex)" checked, what is typed is bytes as hex digits, found
// among the bytes the box's hex dumps show; typing that is not hex bytes is
// refused in the status line.

#include "model/TextSearch.h"

#include <QBasicTimer>
#include <QDialog>

#include <memory>
#include <optional>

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
    // What to find as the window's controls give it, in the direction
    // given; empty, with the reason said in the status line, when the typed
    // bytes are not hex.
    std::optional<CTextSearch::Query> ChosenQuery(bool bForward);
    void Cancel();
    void Finished(CTextSearch::State state);
    void SetStatus(const QString& status);

    CEditBox& m_box;
    QLineEdit* m_pWhat = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QCheckBox* m_pBytes = nullptr;
    QRadioButton* m_pUp = nullptr;
    QRadioButton* m_pDown = nullptr;
    QLabel* m_pStatus = nullptr;
    QBasicTimer m_slice;
    std::unique_ptr<CTextSearch> m_pSearch;
    // What the search running, or the last one, looks for, and which way.
    CTextSearch::Query m_query;
    // Searches begun again since the last request, the text having changed
    // over their match.
    int m_nRestarts = 0;
};
