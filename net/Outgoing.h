#pragma once
// COutgoing: what a connection sends on its own, beside the window's waiting
// Send: one file, streamed a piece at a time whenever the socket can take
// bytes, and texts (a Send pressed while the file went out, the copies of a
// repeated send), in the order given, so that a file's bytes and a text's
// never interleave. It belongs to the connection it sends on (which calls
// OnWritable from its write notification) and goes with it: a connection
// closed or freed ends what it sends without a report, and the window, which
// closed it or was told of its close, says how it ended. Memory: one piece
// of the file (kChunk bytes; a new one for each piece while the log shares
// the one before), and the texts queued.
//
// It reports to the window given by ReportTo with WM_OUTGOING_EVENT (lParam:
// a COutgoingReport, valid during the call): whether the bytes about to be
// handed over may be logged (Admit: the window answers nonzero when they
// may; otherwise they wait until Resume), the bytes the system took (Taken),
// the file's progress at most every kProgressEvery and its end, a failure of
// the connection, and that everything queued went (Drained). A report that
// ends something is the last thing a call does, so the window may free the
// connection inside it; Admit and Taken reports must not.

#include "platform/socket/AsyncSocket.h"
#include "platform/system/File.h"
#include "platform/text/ByteBuffer.h"
#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

inline constexpr UINT WM_OUTGOING_EVENT = WM_USER + 4;

// Where bytes that go out came from.
enum class OutgoingSource { File, Text, Repeat };

struct COutgoingReport {
    enum Kind {
        Admit,    // nCount bytes at nAt of *pBlock are about to be handed over
        Taken,    // the system took the nCount bytes at nAt of *pBlock
        Progress, // of the file: nSent of nTotal
        Done,     // every byte of the file was handed to the connection
        Failed,   // the file or the connection failed: nError says why
        Drained,  // every byte queued went; nothing more waits
    };
    Kind kind = Progress;
    OutgoingSource source = OutgoingSource::File;
    const CString* pPeer = nullptr; // the name given to ReportTo
    // Admit and Taken: the bytes, which nobody writes again once taken (the
    // log may share the block).
    const CByteBuffer* pBlock = nullptr;
    std::size_t nAt = 0;
    std::size_t nCount = 0;
    // The file's bytes handed over so far, and its length.
    std::uint64_t nSent = 0;
    std::uint64_t nTotal = 0;
    int nError = 0;
    // Failed: the connection failed, and nothing more goes on it (else the
    // file could not be read, and texts queued behind it still go).
    bool bConnectionFailed = false;
};

class COutgoing {
public:
    static constexpr std::size_t kChunk = 1024 * 1024;
    static constexpr std::chrono::milliseconds kSlice{8};
    static constexpr std::chrono::milliseconds kProgressEvery{100};

    explicit COutgoing(CAsyncSocket& socket) : m_socket(socket) {}
    COutgoing(const COutgoing&) = delete;
    COutgoing& operator=(const COutgoing&) = delete;

    // Where reports go, and the name they give the peer.
    void ReportTo(HWND hWnd, const CString& strPeer);
    // Starts sending pFile (open, read from its start) after what goes out
    // now. False, with nothing started, while a file goes out already.
    bool StartFile(std::unique_ptr<CFile> pFile);
    bool IsSendingFile() const { return m_pFile != nullptr; }
    // Whether anything is going out or waits to.
    bool IsBusy() const { return m_pFile || m_nAt < m_nCurrent || !m_texts.empty(); }
    // Sends strBytes after what goes out now.
    void Queue(const CString& strBytes, OutgoingSource source = OutgoingSource::Text);
    // Ends the file at once, without a report: the file's bytes sent so far.
    // Texts queued behind it still go.
    std::uint64_t CancelFile();
    // Drops what of source waits, and the rest of a text of source going
    // out now; what else waits still goes.
    void Drop(OutgoingSource source);
    std::uint64_t FileSent() const { return m_nFileSent; }
    std::uint64_t FileLength() const { return m_nFileLength; }

    // From the connection's write notification: sends what the socket takes,
    // for one slice of time at most.
    void OnWritable();
    // Goes on after the window refused an Admit report.
    void Resume() { m_socket.RequestWriteNotification(); }

private:
    // What TakeNext found.
    enum class Next { Bytes, Nothing, FileDone, FileFailed };
    struct Text {
        CByteBuffer block;
        std::size_t nCount = 0;
        OutgoingSource source = OutgoingSource::Text;
    };
    // Makes the next bytes to send current: a piece of the file, else the
    // next text.
    Next TakeNext(int& nError);
    void EndFile();
    void EndCurrent();
    LRESULT Report(COutgoingReport::Kind kind, int nError = 0, std::size_t nCount = 0,
                   bool bConnectionFailed = false);

    CAsyncSocket& m_socket;
    HWND m_hWnd = nullptr;
    CString m_strPeer;
    std::unique_ptr<CFile> m_pFile;
    std::uint64_t m_nFileSent = 0;
    std::uint64_t m_nFileLength = 0;
    // The bytes going out now, m_nAt of them sent: the first m_nCurrent
    // bytes of m_current, a piece of the file or a text.
    CByteBuffer m_current;
    std::size_t m_nCurrent = 0;
    std::size_t m_nAt = 0;
    OutgoingSource m_source = OutgoingSource::File;
    // Whether the window let the rest of the current bytes be logged.
    bool m_bAdmitted = false;
    bool m_bSentSinceDrained = false;
    std::deque<Text> m_texts;
    std::chrono::steady_clock::time_point m_lastReport;
};
