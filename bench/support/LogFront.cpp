#include "bench/support/LogFront.h"

#include "bench/support/LogReader.h"

CLogFront::CLogFront(const CString& log)
    : m_strLog(log), m_nSeen(log.View().size()), m_nShown(ShownLength(log.View())) {}

std::string_view CLogFront::TakeNew() {
    const std::string_view log = m_strLog.View();
    // Every text put in front ends in CR LF, so no line break is split here.
    const std::string_view added = log.substr(0, log.size() - m_nSeen);
    m_nSeen = log.size();
    m_nShown += ShownLength(added);
    return added;
}
