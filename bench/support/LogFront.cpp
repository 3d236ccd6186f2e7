#include "bench/support/LogFront.h"

#include "bench/support/LogText.h"
#include "bench/support/ReceiveBox.h"

#include <climits>

CLogFront::CLogFront(const CString& log) : m_strLog(log) {
    Advance();
}

std::string CLogFront::Take(bool bText) {
    const CSharedText log = m_strLog.Share();
    // Every text put in front ends in CR LF, so no line break is split here.
    const std::size_t nAdded = log.Length() - m_nSeen;
    const CTextCounts counts = CountText(log, 0, nAdded);
    m_nSeen = log.Length();
    m_nShown += counts.nShown;
    m_nLines += counts.nBreaks;
    return bText ? TextBetween(log, 0, nAdded) : std::string();
}

bool BoxHoldsLog(QWidget* pBox, long nCharacters, const CLogFront& front) {
    if (nCharacters == INT_MAX)
        return front.HasLines(BoxLines(pBox));
    return front.IsShownBy(nCharacters);
}
