#pragma once
// An exclusive lock between the processes of one machine on a folder, held
// only for the few steps that must not interleave with another instance's
// (testing a file's read-only marker and setting it). It is a lock on the
// folder itself, so no lock file is ever left behind. Where the folder cannot
// be locked (a network share without locks), the guard is simply not held:
// the markers and the save-time checks are all there is then, as between
// machines.

#include <QString>

namespace files {

class FolderLock
{
public:
    // Waits up to `timeoutMilliseconds` for the lock on `folder`.
    explicit FolderLock(const QString &folder, int timeoutMilliseconds = 2000);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace files
