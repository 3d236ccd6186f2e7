#include "LogFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

// The most text made at once from a record's bytes, and the bytes gathered
// before they are written.
constexpr std::size_t kSliceText = std::size_t{1} << 20;
constexpr std::size_t kGathered = std::size_t{1} << 20;

// The niceness the writer's thread takes: the weakest claim on a processor.
constexpr int kWriterNiceness = 19;

// Puts the calling thread behind every other thread of the program. The
// writer is the one thread whose work can wait: its queue holds what it has
// not written yet. When the processors are busy (a flood keeps both the
// window and the sending peer at work), the window and the network go first
// and the file catches up as soon as they rest (written at their priority,
// it cost a flood on two processors a fifth of its rate). Linux sets
// niceness per thread; where it can't be set, the writer keeps the priority
// it has.
void TakeLowestPriority() {
    static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWriterNiceness));
}

// The first line of text, without its CR LF.
CString FirstLine(std::string_view text) {
    return CString(text.substr(0, std::min(text.find("\r\n"), text.size())));
}

} // namespace

CLogFileWriter::CLogFileWriter(int fd, std::uint64_t nMostQueued)
    : m_fd(fd), m_nMostQueued(nMostQueued) {}

void CLogFileWriter::Start() {
    std::thread([pSelf = shared_from_this()] { pSelf->Run(); }).detach();
}

bool CLogFileWriter::Put(std::string_view before, const CRecord* pRecord, std::string_view after) {
    const std::uint64_t nSize = before.size() + after.size() + (pRecord ? pRecord->Count() : 0);
    Entry entry;
    entry.strBefore = before;
    entry.strAfter = after;
    entry.nSize = nSize;
    if (pRecord) {
        entry.record = *pRecord;
        entry.pBytes = pRecord->Bytes();
        entry.nFrom = pRecord->From();
        entry.nCount = pRecord->Count();
        entry.pFormat = &pRecord->Format();
    }
    const std::lock_guard lock(m_mutex);
    if (m_bTrouble || m_bStop)
        return false;
    if (m_nQueued + nSize > m_nMostQueued) {
        // The disk can't keep up: the file ends before this entry.
        m_bTrouble = true;
        m_strFirstMissing = FirstLine(before.empty() ? after : before);
        return false;
    }
    m_nQueued += nSize;
    m_queue.push_back(std::move(entry));
    m_wake.notify_one();
    return true;
}

void CLogFileWriter::TakeWritten(std::deque<CRecord>& rWritten) {
    const std::lock_guard lock(m_mutex);
    for (; m_nWritten > 0; --m_nWritten) {
        Entry& entry = m_queue.front();
        if (entry.record)
            rWritten.push_back(std::move(*entry.record));
        m_queue.pop_front();
    }
}

void CLogFileWriter::Stop() {
    const std::lock_guard lock(m_mutex);
    m_bStop = true;
    m_wake.notify_one();
}

bool CLogFileWriter::GetTrouble(int& rnError, CString& rFirstMissing) const {
    const std::lock_guard lock(m_mutex);
    if (!m_bTrouble)
        return false;
    rnError = m_nError;
    rFirstMissing = m_strFirstMissing;
    return true;
}

bool CLogFileWriter::IsSettled() const {
    const std::lock_guard lock(m_mutex);
    return m_nWritten == m_queue.size();
}

void CLogFileWriter::Run() {
    TakeLowestPriority();
    m_nFileSize = static_cast<std::uint64_t>(std::max<off_t>(0, lseek(m_fd, 0, SEEK_END)));
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStop || m_nWritten < m_queue.size(); });
        if (m_nWritten == m_queue.size())
            break; // stopped, and everything is written
        if (m_bTrouble) {
            // Left out: done with, so that their records are let go.
            m_nWritten = m_queue.size();
            continue;
        }
        // The entries stay in place while the lock is free: the other thread
        // only adds entries behind them and removes those before them.
        std::deque<const Entry*> batch;
        for (std::size_t i = m_nWritten; i < m_queue.size(); ++i)
            batch.push_back(&m_queue[i]);
        lock.unlock();
        int nError = 0;
        const std::size_t nWhole = WriteBatch(batch, nError);
        lock.lock();
        for (std::size_t i = 0; i < nWhole; ++i)
            m_nQueued -= batch[i]->nSize;
        m_nWritten += nWhole;
        if (nWhole < batch.size())
            Fail(nError, *batch[nWhole]);
    }
    lock.unlock();
    close(m_fd);
}

void CLogFileWriter::Fail(int nError, const Entry& entry) {
    if (m_bTrouble)
        return;
    m_bTrouble = true;
    m_nError = nError;
    m_strFirstMissing = FirstLine(entry.strBefore.empty() ? entry.strAfter : entry.strBefore);
}

std::size_t CLogFileWriter::WriteBatch(const std::deque<const Entry*>& batch, int& rnError) {
    // Where the batch starts in the file, and where each of its entries ends
    // once written.
    const std::uint64_t nBatchStart = m_nFileSize;
    std::deque<std::uint64_t> ends;
    bool bWritten = true;
    for (const Entry* pEntry : batch) {
        bWritten = Gather(pEntry->strBefore, rnError);
        if (bWritten && pEntry->pFormat) {
            // A slice of whole lines at a time, so the text made stays small.
            const CRecordFormat& format = *pEntry->pFormat;
            const std::size_t nLineBytes = format.LineBytes();
            const std::size_t nSliceBytes =
                std::max<std::size_t>(1, kSliceText / (format.TextLength(0, nLineBytes) + 1)) *
                nLineBytes;
            std::string text;
            for (std::size_t nDone = 0; bWritten && nDone < pEntry->nCount;) {
                const std::size_t n = std::min(nSliceBytes, pEntry->nCount - nDone);
                text.resize(format.TextLength(pEntry->nFrom + nDone, n));
                format.WriteText(pEntry->pBytes + nDone, pEntry->nFrom + nDone, n, text.data());
                bWritten = Gather(text, rnError);
                nDone += n;
            }
        }
        bWritten = bWritten && Gather(pEntry->strAfter, rnError);
        if (!bWritten)
            break;
        ends.push_back(m_nFileSize + m_gathered.size());
    }
    bWritten = bWritten && Flush(rnError);
    if (bWritten)
        return batch.size();
    // Whole entries stay; a part of one is cut off again, so the file ends
    // with the last entry written whole.
    std::size_t nWhole = 0;
    while (nWhole < ends.size() && ends[nWhole] <= m_nFileSize)
        ++nWhole;
    const std::uint64_t nKeep = nWhole > 0 ? ends[nWhole - 1] : nBatchStart;
    if (ftruncate(m_fd, static_cast<off_t>(nKeep)) == 0)
        m_nFileSize = nKeep;
    m_gathered.clear();
    return nWhole;
}

bool CLogFileWriter::Gather(std::string_view text, int& rnError) {
    m_gathered.append(text);
    return m_gathered.size() < kGathered || Flush(rnError);
}

bool CLogFileWriter::Flush(int& rnError) {
    const char* p = m_gathered.data();
    std::size_t n = m_gathered.size();
    while (n > 0) {
        const ssize_t written = write(m_fd, p, n);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            rnError = errno;
            return false;
        }
        p += written;
        n -= static_cast<std::size_t>(written);
        m_nFileSize += static_cast<std::uint64_t>(written);
    }
    m_gathered.clear();
    return true;
}
