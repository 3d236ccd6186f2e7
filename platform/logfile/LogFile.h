#pragma once
// CLogFile: a file that a log is copied into as it grows, entry by entry,
// appended in the order the entries are given. A thread of its own beside
// the user interface thread writes it, at the lowest priority, so the window
// never waits on the disk: handing an entry over only queues it. The writer writes whatever
// waits at once (it holds nothing back of its own), so the file is at most a
// moment behind the log; closing lets it write the rest, then it closes the
// file by itself.
//
// An entry is a text, a record whose text the writer makes from the
// record's shared bytes (so the window never makes it), and a text after it.
// The records are held here, on the user interface thread, until written:
// the writer reads only bytes that nobody changes or frees meanwhile.
//
// The queue is bounded. When an entry would not fit (the disk can't keep
// up), or a write fails (a full disk, a file-size limit), the file takes no
// more: it then holds every entry before that one, whole. The trouble is
// told once, on the user interface thread, through the report set.
//
// The object and all its calls belong to the user interface thread.

#include "platform/text/CString.h"
#include "platform/text/Record.h"
#include "platform/text/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class CLogFileWriter;
class QTimer;

class CLogFile {
public:
    // Why the file stopped taking entries, and from which one on.
    struct Trouble {
        // The failed write's error code (errno-style); 0 when the queue was
        // full because the disk could not keep up.
        int nError = 0;
        // The first line of the first entry not written whole (without its
        // CR LF); every entry after it is missing too.
        CString strFirstMissing;
    };
    using TroubleReport = std::function<void(const Trouble&)>;

    // The most bytes the queue holds: the entries' texts and their records'
    // bytes, which the file keeps from being freed until they are written.
    static constexpr std::uint64_t kMostQueued = std::uint64_t{256} << 20;

    CLogFile();
    // Closes (see Close), giving the writer up to three seconds to finish
    // first: the object ends with the window, just before the program, whose
    // end would cut the writer short.
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Opens strPath to append to, creating it when it does not exist (with
    // the mode the umask gives), and starts the writer. FALSE, with the
    // system's error code in rnError, when it can't be opened for writing.
    BOOL Open(const CString& strPath, int& rnError);
    BOOL IsOpen() const { return m_pWriter != nullptr; }
    const CString& GetPath() const { return m_strPath; }

    // Called once, on the user interface thread, at the first trouble; the
    // file takes no entries from then on, and may be closed in the call.
    void SetTroubleReport(TroubleReport report) { m_report = std::move(report); }

    // Queues one entry: before, the text of pRecord (none when null), then
    // after. Never waits. Nothing when not open or after a trouble.
    void Append(std::string_view before, const CRecord* pRecord = nullptr,
                std::string_view after = {});

    // Takes no more entries. The writer writes what waits, then closes the
    // file and ends; this call does not wait for it.
    void Close();

    // True when every entry handed over so far was written or left out:
    // what a test waits for before it reads the file.
    bool IsSettled() const;

private:
    // Lets go of the records written, and reports a trouble once.
    void OnTick();

    std::shared_ptr<CLogFileWriter> m_pWriter;
    CString m_strPath;
    TroubleReport m_report;
    std::unique_ptr<QTimer> m_pTick;
    bool m_bTroubled = false;
};
