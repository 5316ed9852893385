#include "core/records/ArchiveLock.h"

#include "core/env/FileIo.h"
#include "core/records/ArchiveFile.h"

#include <cerrno>
#include <utility>

namespace records {
namespace {

std::chrono::milliseconds g_lockWaitLimit{3000};
std::function<void(bool)> g_lockWaitNotice;

// A copy of the program stopped while holding the lock must not freeze the others, and a busy
// folder serves every desk in turn: the wait is in the system's queue, bounded by the limit.
bool lockWaiting(int fd, fileio::Lock kind)
{
    if (fileio::tryLock(fd, kind))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false;
    if (g_lockWaitNotice)
        g_lockWaitNotice(true);
    const bool locked =
        fileio::waitLock(fd, kind, std::chrono::steady_clock::now() + g_lockWaitLimit);
    const int error = errno;
    if (g_lockWaitNotice)
        g_lockWaitNotice(false);
    errno = error;
    return locked;
}

} // namespace

bool lockArchive(int fd)
{
    return lockWaiting(fd, fileio::Lock::Exclusive);
}

std::chrono::milliseconds lockWaitLimit()
{
    return g_lockWaitLimit;
}

void setLockWaitLimit(std::chrono::milliseconds limit)
{
    g_lockWaitLimit = limit;
}

void setLockWaitNotice(std::function<void(bool)> notice)
{
    g_lockWaitNotice = std::move(notice);
}

} // namespace records
