#include "net/Outgoing.h"

#include "platform/socket/LastError.h"
#include "platform/window/WindowHandle.h"

#include <algorithm>
#include <cstring>

void COutgoing::ReportTo(HWND hWnd, const CString& strPeer) {
    m_hWnd = hWnd;
    m_strPeer = strPeer;
}

bool COutgoing::StartFile(std::unique_ptr<CFile> pFile) {
    if (m_pFile)
        return false;
    m_pFile = std::move(pFile);
    m_nFileSent = 0;
    m_nFileLength = m_pFile->GetLength();
    m_lastReport = std::chrono::steady_clock::now();
    // The file goes after what is going out now; the socket says when it
    // can take it.
    m_socket.RequestWriteNotification();
    return true;
}

void COutgoing::Queue(const CString& strBytes, OutgoingSource source) {
    if (strBytes.IsEmpty())
        return;
    const bool bIdle = !IsBusy();
    Text text{CByteBuffer(strBytes.GetLength()), strBytes.GetLength(), source};
    std::memcpy(text.block.Data(), strBytes.GetString(), text.nCount);
    m_texts.push_back(std::move(text));
    if (bIdle)
        m_socket.RequestWriteNotification();
}

std::uint64_t COutgoing::CancelFile() {
    const std::uint64_t nSent = m_nFileSent;
    EndFile();
    return nSent;
}

void COutgoing::Drop(OutgoingSource source) {
    std::erase_if(m_texts, [source](const Text& text) { return text.source == source; });
    if (m_nAt < m_nCurrent && m_source == source)
        EndCurrent();
}

void COutgoing::EndCurrent() {
    m_nAt = m_nCurrent = 0;
}

void COutgoing::EndFile() {
    // A piece of the file half sent is dropped with the file.
    if (m_source == OutgoingSource::File) {
        EndCurrent();
        m_current = CByteBuffer();
    }
    m_pFile.reset();
}

COutgoing::Next COutgoing::TakeNext(int& nError) {
    EndCurrent();
    m_bAdmitted = false;
    if (m_pFile) {
        // The log may share the piece before: the next one goes elsewhere.
        if (m_source != OutgoingSource::File || !m_current || m_current.IsShared())
            m_current = CByteBuffer(kChunk);
        m_source = OutgoingSource::File;
        const long long nRead = m_pFile->Read(m_current.Data(), kChunk);
        if (nRead < 0) {
            nError = m_pFile->GetLastError();
            return Next::FileFailed;
        }
        if (nRead == 0)
            return Next::FileDone;
        m_nCurrent = static_cast<std::size_t>(nRead);
        return Next::Bytes;
    }
    if (m_texts.empty()) {
        m_current = CByteBuffer();
        return Next::Nothing;
    }
    m_current = std::move(m_texts.front().block);
    m_nCurrent = m_texts.front().nCount;
    m_source = m_texts.front().source;
    m_texts.pop_front();
    return Next::Bytes;
}

void COutgoing::OnWritable() {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (m_nAt == m_nCurrent) {
            int nError = 0;
            const Next next = TakeNext(nError);
            switch (next) {
            case Next::Bytes:
                break;
            case Next::Nothing:
                if (m_bSentSinceDrained) {
                    m_bSentSinceDrained = false;
                    Report(COutgoingReport::Drained);
                }
                return;
            case Next::FileDone:
            case Next::FileFailed: {
                const bool bDone = next == Next::FileDone;
                EndFile();
                // Texts queued behind the file follow it.
                if (!m_texts.empty())
                    m_socket.RequestWriteNotification();
                Report(bDone ? COutgoingReport::Done : COutgoingReport::Failed, nError);
                return;
            }
            }
        }
        // The log takes these bytes once they went, and may have no room
        // for them yet: they then wait until the window resumes.
        if (!m_bAdmitted) {
            if (!Report(COutgoingReport::Admit, 0, m_nCurrent - m_nAt))
                return;
            m_bAdmitted = true;
        }
        const long long nSent =
            m_socket.CAsyncSocket::Send(m_current.Data() + m_nAt, m_nCurrent - m_nAt);
        if (nSent == SOCKET_ERROR) {
            const int nError = GetLastError();
            // Refused for want of room: a write notification follows.
            if (nError == WSAEWOULDBLOCK)
                return;
            // The connection failed: nothing more can go on it.
            if (m_pFile)
                m_source = OutgoingSource::File;
            m_texts.clear();
            EndFile();
            EndCurrent();
            m_bSentSinceDrained = false;
            Report(COutgoingReport::Failed, nError, 0, true);
            return;
        }
        Report(COutgoingReport::Taken, 0, static_cast<std::size_t>(nSent));
        m_nAt += static_cast<std::size_t>(nSent);
        m_bSentSinceDrained = true;
        if (m_source == OutgoingSource::File)
            m_nFileSent += static_cast<std::uint64_t>(nSent);
        const auto now = std::chrono::steady_clock::now();
        if (now - start < kSlice)
            continue;
        // The slice is over: the window's other events run before the next.
        m_socket.RequestWriteNotification();
        if (m_pFile && now - m_lastReport >= kProgressEvery) {
            m_lastReport = now;
            Report(COutgoingReport::Progress);
        }
        return;
    }
}

LRESULT COutgoing::Report(COutgoingReport::Kind kind, int nError, std::size_t nCount,
                          bool bConnectionFailed) {
    // Nobody to ask: the bytes may go.
    if (!m_hWnd)
        return kind == COutgoingReport::Admit;
    COutgoingReport report;
    report.kind = kind;
    report.source = m_source;
    report.pPeer = &m_strPeer;
    report.pBlock = &m_current;
    report.nAt = m_nAt;
    report.nCount = nCount;
    report.nSent = m_nFileSent;
    report.nTotal = m_nFileLength;
    report.nError = nError;
    report.bConnectionFailed = bConnectionFailed;
    return ::SendMessage(m_hWnd, WM_OUTGOING_EVENT, 0, reinterpret_cast<LPARAM>(&report));
}
