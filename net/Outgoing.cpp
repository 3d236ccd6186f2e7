#include "net/Outgoing.h"

#include "platform/socket/LastError.h"
#include "platform/window/WindowHandle.h"

bool COutgoing::StartFile(std::unique_ptr<CFile> pFile, HWND hWnd) {
    if (m_pFile)
        return false;
    m_buffer.resize(kChunk);
    m_pFile = std::move(pFile);
    m_hWnd = hWnd;
    m_nFileSent = 0;
    m_nFileLength = m_pFile->GetLength();
    m_lastReport = std::chrono::steady_clock::now();
    // The file goes after what is going out now; the socket says when it
    // can take it.
    m_socket.RequestWriteNotification();
    return true;
}

void COutgoing::Queue(const CString& strBytes) {
    if (strBytes.IsEmpty())
        return;
    const bool bIdle = !IsBusy();
    m_texts.push_back(strBytes);
    if (bIdle)
        m_socket.RequestWriteNotification();
}

std::uint64_t COutgoing::CancelFile() {
    const std::uint64_t nSent = m_nFileSent;
    EndFile();
    return nSent;
}

void COutgoing::EndFile() {
    // A piece of the file half sent is dropped with the file.
    if (m_bFromFile) {
        m_pCurrent = nullptr;
        m_nCurrent = m_nAt = 0;
        m_bFromFile = false;
    }
    m_pFile.reset();
    std::vector<char>().swap(m_buffer);
}

COutgoing::Next COutgoing::TakeNext(int& nError) {
    m_nAt = m_nCurrent = 0;
    m_bFromFile = false;
    if (m_pFile) {
        const long long nRead = m_pFile->Read(m_buffer.data(), m_buffer.size());
        if (nRead < 0) {
            nError = m_pFile->GetLastError();
            return Next::FileFailed;
        }
        if (nRead == 0)
            return Next::FileDone;
        m_pCurrent = m_buffer.data();
        m_nCurrent = static_cast<std::size_t>(nRead);
        m_bFromFile = true;
        return Next::Bytes;
    }
    if (m_texts.empty()) {
        m_text.Empty();
        return Next::Nothing;
    }
    m_text = m_texts.front();
    m_texts.pop_front();
    m_pCurrent = m_text.GetString();
    m_nCurrent = m_text.GetLength();
    return Next::Bytes;
}

void COutgoing::OnWritable() {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (m_nAt == m_nCurrent) {
            int nError = 0;
            switch (TakeNext(nError)) {
            case Next::Bytes:
                break;
            case Next::Nothing:
                return;
            case Next::FileDone:
                EndFile();
                // Texts queued behind the file follow it.
                if (!m_texts.empty())
                    m_socket.RequestWriteNotification();
                Report(CFileSendReport::Done, 0);
                return;
            case Next::FileFailed:
                EndFile();
                if (!m_texts.empty())
                    m_socket.RequestWriteNotification();
                Report(CFileSendReport::Failed, nError);
                return;
            }
        }
        const long long nSent = m_socket.CAsyncSocket::Send(m_pCurrent + m_nAt, m_nCurrent - m_nAt);
        if (nSent == SOCKET_ERROR) {
            const int nError = GetLastError();
            // Refused for want of room: a write notification follows.
            if (nError == WSAEWOULDBLOCK)
                return;
            // The connection failed: nothing more can go on it.
            m_texts.clear();
            m_nAt = m_nCurrent = 0;
            m_text.Empty();
            if (!m_pFile)
                return;
            EndFile();
            Report(CFileSendReport::Failed, nError);
            return;
        }
        m_nAt += static_cast<std::size_t>(nSent);
        if (m_bFromFile)
            m_nFileSent += static_cast<std::uint64_t>(nSent);
        const auto now = std::chrono::steady_clock::now();
        if (now - start < kSlice)
            continue;
        // The slice is over: the window's other events run before the next.
        m_socket.RequestWriteNotification();
        if (m_pFile && now - m_lastReport >= kProgressEvery) {
            m_lastReport = now;
            Report(CFileSendReport::Progress, 0);
        }
        return;
    }
}

void COutgoing::Report(CFileSendReport::Kind kind, int nError) {
    CFileSendReport report;
    report.kind = kind;
    report.nSent = m_nFileSent;
    report.nTotal = m_nFileLength;
    report.nError = nError;
    ::SendMessage(m_hWnd, WM_FILE_SEND_EVENT, 0, reinterpret_cast<LPARAM>(&report));
}
