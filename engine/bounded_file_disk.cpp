// Reading a file from the disk, for the desktop, the headless game and the tools.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/bounded_file.h"

namespace Engine {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }

private:
    int fd;
};

}  // namespace

BoundedFile BoundedFile::ReadFromDisk(const std::filesystem::path& path, size_t limit) {
    BoundedFile file;
    // Non-blocking, so that opening a FIFO without a writer returns instead of waiting for one.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        file.error = std::string("cannot be read: ") + std::strerror(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        file.error = std::string("cannot be read: ") + std::strerror(errno);
        return file;
    }
    if (S_ISDIR(info.st_mode)) {
        file.error = std::string("cannot be read: ") + std::strerror(EISDIR);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.error = "is not a regular file (a device, FIFO or socket cannot be read as content)";
        return file;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
        file.error = TooLarge(limit);
        return file;
    }
    file.bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        // One byte of room past the end tells a file that grew while it was read.
        if (filled == file.bytes.size()) file.bytes.resize(std::min(limit + 1, filled + 4096));
        const ssize_t count = ::read(fd.Get(), file.bytes.data() + filled, file.bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            file.error = std::string("cannot be read: ") + std::strerror(errno);
            file.bytes.clear();
            return file;
        }
        if (count == 0) break;
        filled += static_cast<size_t>(count);
        if (filled > limit) {
            file.error = TooLarge(limit);
            file.bytes.clear();
            return file;
        }
    }
    file.bytes.resize(filled);
    return file;
}

bool BoundedFile::ExistsOnDisk(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace Engine
