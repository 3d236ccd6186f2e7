#include "platform/logfile/LogFile.h"
#include "LogFileWriter.h"

#include <QTimer>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <thread>

namespace {

// How often the user interface thread lets go of the records written and
// looks for trouble.
constexpr int kTickMs = 100;
// How long the end of the program waits for the last writes.
constexpr auto kLastWrites = std::chrono::seconds(3);

// A write past the file-size limit must fail with EFBIG rather than end the
// program with the signal the system sends for it by default.
void IgnoreFileSizeSignal() {
    static const bool bIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    static_cast<void>(bIgnored);
}

// Holds a closed file's writer until it has written what waited, then lets
// go of the records it wrote, on this thread, and of itself. A writer that
// never settles (a disk that stalls for good) is held to the end of the
// program, so its thread never reads bytes that were freed.
class CSettling {
public:
    static void Hold(std::shared_ptr<CLogFileWriter> pWriter) {
        auto* pSettling = new CSettling(std::move(pWriter));
        QObject::connect(&pSettling->m_tick, &QTimer::timeout, [pSettling] {
            if (!pSettling->m_pWriter->IsSettled())
                return;
            std::deque<CRecord> written;
            pSettling->m_pWriter->TakeWritten(written);
            delete pSettling;
        });
        pSettling->m_tick.start(kTickMs);
    }

private:
    explicit CSettling(std::shared_ptr<CLogFileWriter> pWriter) : m_pWriter(std::move(pWriter)) {}

    std::shared_ptr<CLogFileWriter> m_pWriter;
    QTimer m_tick;
};

} // namespace

CLogFile::CLogFile() = default;

CLogFile::~CLogFile() {
    // The window is gone and the program about to end: the writer gets a
    // moment to finish, so that the file ends whole, but a disk that stalls
    // is not waited for.
    if (m_pWriter) {
        m_pWriter->Stop();
        const auto deadline = std::chrono::steady_clock::now() + kLastWrites;
        while (!m_pWriter->IsSettled() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Close();
}

BOOL CLogFile::Open(const CString& strPath, int& rnError) {
    Close();
    IgnoreFileSizeSignal();
    const int fd = open(strPath.GetString(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        rnError = errno;
        return FALSE;
    }
    m_strPath = strPath;
    m_bTroubled = false;
    m_pWriter = std::make_shared<CLogFileWriter>(fd, kMostQueued);
    m_pWriter->Start();
    m_pTick = std::make_unique<QTimer>();
    m_pTick->setInterval(kTickMs);
    QObject::connect(m_pTick.get(), &QTimer::timeout, [this] { OnTick(); });
    m_pTick->start();
    return TRUE;
}

void CLogFile::Append(std::string_view before, const CRecord* pRecord, std::string_view after) {
    if (m_pWriter && !m_bTroubled)
        m_pWriter->Put(before, pRecord, after);
}

void CLogFile::Close() {
    if (!m_pWriter)
        return;
    m_pTick.reset();
    m_pWriter->Stop();
    // The records still queued must outlive the writer's reading of them,
    // and their blocks' handles are counted on this thread alone: they are
    // let go here, once the writer has settled, without waiting for it.
    if (!m_pWriter->IsSettled()) {
        CSettling::Hold(std::move(m_pWriter));
        return;
    }
    std::deque<CRecord> written;
    m_pWriter->TakeWritten(written);
    m_pWriter.reset();
}

bool CLogFile::IsSettled() const {
    return !m_pWriter || m_pWriter->IsSettled();
}

void CLogFile::OnTick() {
    std::deque<CRecord> written;
    m_pWriter->TakeWritten(written);
    int nError = 0;
    Trouble trouble;
    if (m_bTroubled || !m_pWriter->GetTrouble(nError, trouble.strFirstMissing))
        return;
    m_bTroubled = true;
    trouble.nError = nError;
    if (m_report)
        m_report(trouble);
}
