#include "bench/support/LogFront.h"

#include "bench/support/LogReader.h"

#include <algorithm>

namespace {

// Every line break of the log is CR LF.
std::size_t LineBreaks(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

CLogFront::CLogFront(const CString& log)
    : m_strLog(log), m_nSeen(log.View().size()), m_nShown(ShownLength(log.View())),
      m_nLines(LineBreaks(log.View()) + 1) {}

std::string_view CLogFront::TakeNew() {
    const std::string_view log = m_strLog.View();
    // Every text put in front ends in CR LF, so no line break is split here.
    const std::string_view added = log.substr(0, log.size() - m_nSeen);
    m_nSeen = log.size();
    m_nShown += ShownLength(added);
    m_nLines += LineBreaks(added);
    return added;
}
