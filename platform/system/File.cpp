/*
 * Wraps one read-only descriptor, with -1 for closed, and keeps the errno of the last failure.
 * Open must succeed before Read is of use; a later success does not clear the stored error.
 */
#include "platform/system/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile() {
    Close();
}

bool CFile::Open(const char* pszPath) {
    Close();
    const int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_nError = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // The error is taken before close, which may change errno; info starts zeroed, so a failed
        // fstat does not pass for a folder.
        m_nError = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    // The whole file is read once, from start to end.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    m_fd = fd;
    m_nLength = static_cast<std::uint64_t>(info.st_size);
    return true;
}

long long CFile::Read(void* pBuffer, std::size_t nCount) {
    for (;;) {
        const ssize_t nRead = ::read(m_fd, pBuffer, nCount);
        if (nRead >= 0)
            return nRead;
        if (errno != EINTR) {
            m_nError = errno;
            return -1;
        }
    }
}

void CFile::Close() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
