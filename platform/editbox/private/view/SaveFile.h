#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CSaveFile: a file written whole or not at all. The bytes go to a new file
// beside the target (same folder, a name of its own), which is flushed to the
// disk and then renamed over the target in one step, so that the target is
// either as it was or holds every byte written. A failure, or a save given up
// (Abandon, or the object destroyed before Commit), removes the new file and
// leaves the target untouched.
//
// The new file gets the mode a plain new file gets (the umask applies); when
// the target exists, its permissions are kept. A target that is a symbolic
// link is saved through: the file it points to is replaced, the link stays.
//
// Every call but Flush belongs to the thread that made the object; Flush
// touches only the file's descriptor, so it may run on another thread while
// the owner waits for it (it waits for the disk).

#include <string>
#include <string_view>
#include <sys/types.h>

class CSaveFile {
public:
    // Creates the new file beside strTarget; Error() says why when it could
    // not.
    explicit CSaveFile(std::string strTarget);
    ~CSaveFile();
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;

    // Appends bytes; false (Error() set) when not all were written.
    bool Write(std::string_view bytes);
    // Starts the disk writing what was written so far, without waiting for
    // it, so that Flush has less left to wait for.
    void StartWriteBack();
    // Makes what was written durable; false on failure.
    bool Flush();
    // Closes the new file and renames it over the target; false on failure,
    // when the new file is removed.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Abandon();

    // The errno of the first failure, 0 when none.
    int Error() const { return m_nError; }

private:
    bool Fail();

    std::string m_strTarget;
    std::string m_strTemporary;
    int m_fd = -1;
    int m_nError = 0;
    // Bytes written, and how many of them the disk was told to write.
    off_t m_nWritten = 0;
    off_t m_nWriteBackStarted = 0;
};
