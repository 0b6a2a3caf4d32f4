/*
 * Takes and checks an exclusive advisory lock on a file named after the save. Take opens the lock
 * file, reads its device and inode, and under one mutex looks in the registry for a live lock of
 * that identity before asking flock for a new one. Callers share ownership of the result, while
 * the registry keeps weak references, so the last holder's release closes the descriptor.
 */
#include "engine/save_file_lock.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// The locks this process holds, by the lock file's identity on disk, so that two paths to one
// file share a lock too.
using FileIdentity = std::pair<dev_t, ino_t>;

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<FileIdentity, std::weak_ptr<const SaveFileLock>>& Registry() {
    static std::map<FileIdentity, std::weak_ptr<const SaveFileLock>> locks;
    return locks;
}

}  // namespace

SaveFileLock::Result SaveFileLock::Take(const std::filesystem::path& saveFile) {
    std::filesystem::path lockFile = saveFile;
    lockFile += ".lock";
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Saved before the second open can overwrite errno: if both fail, the reason reported is
        // that of the read-write attempt.
        const int error = errno;
        // A lock file in a folder that has since become read-only still locks.
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return {Outcome::Unavailable, nullptr, lockFile.string() + " cannot be opened: " + std::strerror(error),
                    error};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return {Outcome::Unavailable, nullptr, lockFile.string() + " cannot be examined: " + std::strerror(error),
                error};
    }

    const std::lock_guard<std::mutex> guard(RegistryMutex());
    const FileIdentity identity{info.st_dev, info.st_ino};
    // flock treats two opens of one file as rivals even within a process, so without this lookup a
    // second Take would come back as HeldElsewhere. A new or expired entry yields null and goes on
    // to flock.
    if (std::shared_ptr<const SaveFileLock> held = Registry()[identity].lock()) {
        ::close(fd);
        return {Outcome::Held, std::move(held), {}};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {Outcome::HeldElsewhere, nullptr, {}};
        return {Outcome::Unavailable, nullptr, lockFile.string() + " cannot be locked: " + std::strerror(error), error};
    }
    std::shared_ptr<const SaveFileLock> lock(new SaveFileLock(fd, lockFile));
    Registry()[identity] = lock;
    return {Outcome::Held, std::move(lock), {}};
}

bool SaveFileLock::StillInPlace() const {
    struct stat held {
    }, named{};
    if (::fstat(descriptor, &held) != 0 || ::lstat(file.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

SaveFileLock::~SaveFileLock() {
    // Closing the descriptor releases the lock.
    ::close(descriptor);
}

}  // namespace Engine
