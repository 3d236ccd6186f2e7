#pragma once
// CFile: a file opened for reading and read a piece at a time, as a sender
// streams it. The object owns its descriptor and closes it when destroyed.
// Calls return plain results and leave the system's errno-style code of a
// failure in GetLastError.

#include <cstddef>
#include <cstdint>

class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file at pszPath (in the file system's encoding) for reading.
    // False on failure (no such file, no permission, a folder).
    bool Open(const char* pszPath);
    // The file's size when it was opened.
    std::uint64_t GetLength() const { return m_nLength; }
    // Reads up to nCount bytes: the count, 0 at the end of the file, or -1
    // on failure.
    long long Read(void* pBuffer, std::size_t nCount);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // The code of the last failure of this object's calls.
    int GetLastError() const { return m_nError; }

private:
    int m_fd = -1;
    std::uint64_t m_nLength = 0;
    int m_nError = 0;
};
