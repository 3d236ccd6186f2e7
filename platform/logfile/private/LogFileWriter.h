#pragma once
#ifndef WIRELET_LOGFILE_COMPONENT
#error "a private header of the log file component"
#endif
// CLogFileWriter: the log file's queue and the thread that empties it into
// the file. The user interface thread puts entries in (Put) and, in order,
// takes back the records of those written (TakeWritten); the writer thread
// makes the records' text from their bytes and appends everything with
// plain writes. Both threads share this object; the writer's thread holds it
// until it has closed the file, however long the disk takes, and nobody
// waits for that thread.

#include "platform/text/CString.h"
#include "platform/text/Record.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class CLogFileWriter : public std::enable_shared_from_this<CLogFileWriter> {
public:
    // Takes the open descriptor fd, which the writer closes.
    CLogFileWriter(int fd, std::uint64_t nMostQueued);

    // Starts the thread (detached; it holds a share of this object).
    void Start();

    // Queues an entry; false when it would take the queue past its bound or
    // the file failed before: then it is the first entry missing (when it is
    // the first refused), and nothing more is taken.
    bool Put(std::string_view before, const CRecord* pRecord, std::string_view after);
    // Moves the records of every entry done with since the last call into
    // rWritten's end, oldest first.
    void TakeWritten(std::deque<CRecord>& rWritten);
    // Asks the thread to write what waits, close the file and end.
    void Stop();

    // The trouble, once there is one: its error (0: the queue was full) and
    // the first line of the first entry missing.
    bool GetTrouble(int& rnError, CString& rFirstMissing) const;
    // Whether nothing waits any more.
    bool IsSettled() const;

private:
    struct Entry {
        std::string strBefore;
        // The record's bytes and format, read by the writer; the record
        // itself stays with the entry, and only this thread touches it.
        const unsigned char* pBytes = nullptr;
        std::uint64_t nFrom = 0;
        std::size_t nCount = 0;
        const CRecordFormat* pFormat = nullptr;
        std::string strAfter;
        std::optional<CRecord> record;
        std::uint64_t nSize = 0;
    };

    void Run();
    // Writes the entries of batch in order, their text gathered into writes
    // of about a megabyte: how many were written whole. When a write fails
    // (rnError), the file is cut back to the end of the last whole one.
    std::size_t WriteBatch(const std::deque<const Entry*>& batch, int& rnError);
    // Appends text to the gathered bytes, writing them out once there are
    // enough; false when a write failed.
    bool Gather(std::string_view text, int& rnError);
    // Writes the gathered bytes; false when a write failed (what went out
    // is counted in m_nFileSize).
    bool Flush(int& rnError);
    void Fail(int nError, const Entry& entry);

    const int m_fd;
    // Writer thread only: the file's size as written, and the bytes gathered.
    std::uint64_t m_nFileSize = 0;
    std::string m_gathered;
    const std::uint64_t m_nMostQueued;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Waiting to be written: entries [m_nWritten, size) of m_queue; before
    // them, the entries done with (written, or left out after a trouble)
    // whose records the user interface thread has not taken back yet. Only
    // that thread adds or removes entries; the writer reads an entry outside
    // the lock, which adding or removing others leaves in place.
    std::deque<Entry> m_queue;
    std::size_t m_nWritten = 0;
    std::uint64_t m_nQueued = 0;
    bool m_bStop = false;
    bool m_bTrouble = false;
    int m_nError = 0;
    CString m_strFirstMissing;
};
