#pragma once
// COutgoing: what a connection sends on its own, beside the window's waiting
// Send: one file, streamed a slice at a time whenever the socket can take
// bytes, then the texts that Send handed over while the file went out, in
// the order given, so that a file's bytes and a text's never interleave. It
// belongs to the connection it sends on (which calls OnWritable from its
// write notification) and goes with it: a connection closed or freed ends
// the file without a report, and the window, which closed it or was told of
// its close, says how it ended. Memory: one buffer of kChunk bytes while a
// file goes out, and the texts queued.
//
// It reports to a window with WM_FILE_SEND_EVENT (lParam: a
// CFileSendReport, valid during the call): progress at most every
// kProgressEvery, then the end, after which it sends nothing more of the
// file. The report is the last thing a call does, so the window may free the
// connection inside it.

#include "platform/socket/AsyncSocket.h"
#include "platform/system/File.h"
#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

inline constexpr UINT WM_FILE_SEND_EVENT = WM_USER + 4;

struct CFileSendReport {
    enum Kind {
        Progress,
        Done,   // every byte of the file was handed to the connection
        Failed, // the connection or the file failed: nError says why
    };
    Kind kind = Progress;
    std::uint64_t nSent = 0;
    std::uint64_t nTotal = 0;
    int nError = 0;
};

class COutgoing {
public:
    static constexpr std::size_t kChunk = 1024 * 1024;
    static constexpr std::chrono::milliseconds kSlice{8};
    static constexpr std::chrono::milliseconds kProgressEvery{100};

    explicit COutgoing(CAsyncSocket& socket) : m_socket(socket) {}
    COutgoing(const COutgoing&) = delete;
    COutgoing& operator=(const COutgoing&) = delete;

    // Starts sending pFile (open, read from its start) and reports to hWnd.
    // False, with nothing started, while a file goes out already.
    bool StartFile(std::unique_ptr<CFile> pFile, HWND hWnd);
    bool IsSendingFile() const { return m_pFile != nullptr; }
    // Whether a text handed over now would wait for something before it.
    bool IsBusy() const { return m_pFile || m_nAt < m_nCurrent || !m_texts.empty(); }
    // Sends strBytes after what goes out now.
    void Queue(const CString& strBytes);
    // Ends the file at once, without a report: the file's bytes sent so far.
    // Texts queued behind it still go.
    std::uint64_t CancelFile();
    std::uint64_t FileSent() const { return m_nFileSent; }
    std::uint64_t FileLength() const { return m_nFileLength; }

    // From the connection's write notification: sends what the socket takes,
    // for one slice of time at most.
    void OnWritable();

private:
    // What TakeNext found.
    enum class Next { Bytes, Nothing, FileDone, FileFailed };
    // Makes the next bytes to send current: a piece of the file, else the
    // next text.
    Next TakeNext(int& nError);
    void EndFile();
    void Report(CFileSendReport::Kind kind, int nError);

    CAsyncSocket& m_socket;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CFile> m_pFile;
    std::vector<char> m_buffer;
    std::uint64_t m_nFileSent = 0;
    std::uint64_t m_nFileLength = 0;
    // The bytes going out now, m_nAt of them sent: a piece of the file in
    // m_buffer (m_bFromFile), or the text m_text.
    const char* m_pCurrent = nullptr;
    std::size_t m_nCurrent = 0;
    std::size_t m_nAt = 0;
    bool m_bFromFile = false;
    CString m_text;
    std::deque<CString> m_texts;
    std::chrono::steady_clock::time_point m_lastReport;
};
