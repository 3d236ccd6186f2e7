#include "view/SaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new file gets read and write for all, less the umask, as any new file.
constexpr mode_t kNewFileMode = 0666;
// Names tried for the new file before giving up on finding a free one.
constexpr int kNameTries = 100;

// The file a target names: the one a symbolic link points to, else itself.
std::string ResolvedTarget(const std::string& strTarget) {
    struct stat status {};
    if (lstat(strTarget.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return strTarget;
    char* pszReal = realpath(strTarget.c_str(), nullptr);
    if (!pszReal)
        return strTarget;
    std::string strReal(pszReal);
    std::free(pszReal);
    return strReal;
}

std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Makes the folder's entries (the rename) durable; a folder that cannot be
// flushed leaves it to the file system.
void FlushFolder(const std::string& strFolder) {
    const int fd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

CSaveFile::CSaveFile(std::string strTarget) : m_strTarget(ResolvedTarget(strTarget)) {
    // A hidden name beside the target: the rename stays inside one file
    // system, and a folder listing does not show a save in progress.
    const std::size_t nSlash = m_strTarget.rfind('/');
    const std::string strName =
        nSlash == std::string::npos ? m_strTarget : m_strTarget.substr(nSlash + 1);
    const std::string strPrefix =
        (nSlash == std::string::npos ? std::string() : m_strTarget.substr(0, nSlash + 1)) + "." +
        strName + ".";
    std::random_device random;
    for (int i = 0; i < kNameTries && m_fd < 0; ++i) {
        std::string strCandidate = strPrefix + std::to_string(random() % 1000000000u) + ".part";
        m_fd = open(strCandidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (m_fd >= 0)
            m_strTemporary = std::move(strCandidate);
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_nError = errno;
        return;
    }
    struct stat status {};
    if (stat(m_strTarget.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        fchmod(m_fd, status.st_mode & 0777);
}

CSaveFile::~CSaveFile() {
    Abandon();
}

bool CSaveFile::Write(std::string_view bytes) {
    if (m_fd < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t nWritten = write(m_fd, bytes.data(), bytes.size());
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return Fail();
        }
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
        m_nWritten += nWritten;
    }
    return true;
}

void CSaveFile::StartWriteBack() {
    // Only a hint: a file system without it is flushed whole by Flush.
    if (m_fd >= 0 && m_nWritten > m_nWriteBackStarted) {
        sync_file_range(m_fd, m_nWriteBackStarted, m_nWritten - m_nWriteBackStarted,
                        SYNC_FILE_RANGE_WRITE);
        m_nWriteBackStarted = m_nWritten;
    }
}

bool CSaveFile::Flush() {
    if (m_fd < 0)
        return false;
    if (fsync(m_fd) != 0)
        return Fail();
    return true;
}

bool CSaveFile::Commit() {
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0) {
        m_nError = errno;
        unlink(m_strTemporary.c_str());
        m_strTemporary.clear();
        return false;
    }
    m_strTemporary.clear();
    FlushFolder(FolderOf(m_strTarget));
    return true;
}

void CSaveFile::Abandon() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemporary.empty()) {
        unlink(m_strTemporary.c_str());
        m_strTemporary.clear();
    }
}

bool CSaveFile::Fail() {
    if (m_nError == 0)
        m_nError = errno;
    Abandon();
    return false;
}
