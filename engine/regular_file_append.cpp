/*
 * Opens the file, checks the descriptor, then appends until all is written or a write fails.
 */
#include "engine/regular_file_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

AppendResult AppendToRegularFile(const std::filesystem::path& file, std::string_view text, uintmax_t limit) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {std::strerror(errno)};
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {"it is not a regular file"};
    }
    // An empty file skips the limit: at limit 10, 8 bytes plus 3 is full, 0 plus 50 is written.
    if (st.st_size > 0 && static_cast<uintmax_t>(st.st_size) + text.size() > limit) {
        ::close(fd);
        return {"", true};
    }
    size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    // Bytes written before the failure stay in the file.
    if (written != text.size()) return {std::strerror(error)};
    return {};
}

}  // namespace Engine
