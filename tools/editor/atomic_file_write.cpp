/*
 * Writes the text to a sibling file named with ".tmp" added, syncs and closes it, then renames it
 * over the target. WriteAndSync reports the first failure through `error`, and WriteFileAtomically
 * removes the temporary file on either failure path.
 */
#include "tools/editor/atomic_file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Tools {
namespace {

// Writes all of `text` and flushes it to the disk, so that the rename below never makes a file
// whose contents are still only in memory.
bool WriteAndSync(const std::filesystem::path& temp, std::string_view text, std::string& error) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    // write may take only part of the text, so `done` marks where the next call resumes; a call
    // interrupted by a signal is simply repeated.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            ok = false;
        } else {
            done += static_cast<size_t>(written);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        ok = false;
    }
    // The descriptor is closed on failure too, but a close error does not replace an earlier
    // message.
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    std::filesystem::path temp = file;
    // Staying in the same directory normally keeps both names on one filesystem, which rename
    // requires.
    temp += ".tmp";
    std::error_code ec;
    if (!WriteAndSync(temp, text, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before remove reuses `ec`.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Tools
