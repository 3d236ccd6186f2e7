#pragma once
// Stands in for the desktop's web page opener while it lives, and records
// every address handed to it.

#include "platform/window/Shell.h"

#include <string>
#include <vector>

class CRecordingOpener : public CUrlOpener {
public:
    CRecordingOpener() : m_pPrevious(wirelet::SetUrlOpener(this)) {}
    ~CRecordingOpener() override { wirelet::SetUrlOpener(m_pPrevious); }

    void Open(const CString& strAddress) override { m_opened.emplace_back(strAddress.View()); }

    std::vector<std::string> m_opened;

private:
    CUrlOpener* m_pPrevious;
};
