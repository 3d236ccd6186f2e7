#pragma once
// Dialog data exchange: moving values between a dialog's controls and the
// variables behind them, in one direction per pass. DoDataExchange lists the
// exchanges in order; a pass that refuses a field stops there (Fail), so the
// fields after it are not read and their variables keep their values.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

class CWnd;

// Thrown by CDataExchange::Fail to end a pass; UpdateData catches it.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Remembers the edit control that the next exchange reads, so that Fail
    // can put the user back into it.
    void PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared edit control with its whole text
    // selected and ends the pass: UpdateData then returns FALSE.
    [[noreturn]] void Fail();

    // TRUE: controls into variables; FALSE: variables into controls.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    int m_idLastControl = 0;
};

// Binds rControl to control nIDC on the first exchange; later passes, and a
// control that is bound already, are left alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's whole text, both ways.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// An unsigned 32-bit number: shown in decimal; read by wirelet::ParseUnsigned's
// rules. A refused text shows "Please enter a positive integer." and fails
// the pass with the field selected.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);

// Refreshes one multi-line edit of pDlgWnd from value, which grew at its
// front since the control last showed it or was read into it: the new bytes
// go in front of the control's text as the user has it, and the user's edits
// below them stay. Any other value is put in as DDX_Text puts it.
void UpdateGrownText(CWnd* pDlgWnd, int nIDC, const CString& value);
