#pragma once
// Answers the desktop's file dialogs the way a person would: names a path in
// every file dialog that opens while it lives and accepts it, noting when
// it did and the resident memory then (what the benchmark measures starts
// there).

#include "bench/support/Clocks.h"

#include <QString>
#include <QTimer>
#include <cstddef>

class CFileDialogAnswer {
public:
    explicit CFileDialogAnswer(const QString& path);
    CFileDialogAnswer(const CFileDialogAnswer&) = delete;
    CFileDialogAnswer& operator=(const CFileDialogAnswer&) = delete;

    bool IsAnswered() const { return m_nResident != 0; }
    std::size_t ResidentThen() const { return m_nResident; }
    BenchClock::time_point Answered() const { return m_answered; }

private:
    QTimer m_poll;
    std::size_t m_nResident = 0;
    BenchClock::time_point m_answered;
};
