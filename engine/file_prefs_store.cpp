/*
 * Opening takes the lock, loads the file and then clears leftovers; Save later writes a temporary
 * file and renames it over the save. The steps are tied together by notSaving: opening puts a
 * reason there when the file must be left alone, and Save returns false while it is set. Nothing
 * resets it, so that decision lasts as long as the store.
 */
#include "engine/file_prefs_store.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"

namespace Engine {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Absent and Read let saving go on, Unreadable stops it, and TooLarge is handled like a file that
// is not a save.
enum class ReadOutcome { Absent, Read, Unreadable, TooLarge };

// Reads the whole file into text; on Unreadable, problem says why. Only a regular file is read,
// and it is opened without blocking, so a pipe or device put in its place cannot hang the game.
ReadOutcome ReadWhole(const std::filesystem::path& file, std::string& text, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a missing file counts as absent. Any other failure, such as denied permission,
        // means there may be a save here that must not be overwritten.
        if (errno == ENOENT) return ReadOutcome::Absent;
        problem = ErrorText(errno);
        return ReadOutcome::Unreadable;
    }
    // From here on, failures set the outcome instead of returning, so that the descriptor is
    // closed on every path.
    ReadOutcome outcome = ReadOutcome::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = ErrorText(errno);
        outcome = ReadOutcome::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        outcome = ReadOutcome::Unreadable;
    } else if (static_cast<uint64_t>(info.st_size) > FilePrefsStore::MaxFileSize) {
        outcome = ReadOutcome::TooLarge;
    } else {
        char buffer[16384];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                problem = ErrorText(errno);
                outcome = ReadOutcome::Unreadable;
                break;
            }
            if (count == 0) break;
            text.append(buffer, static_cast<size_t>(count));
            // Checked again while reading, because the file can grow after fstat reported its
            // size.
            if (text.size() > FilePrefsStore::MaxFileSize) {
                outcome = ReadOutcome::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return outcome;
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    // write may accept only part of the text, so each pass goes on from what has been written; an
    // interrupted call is repeated.
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Shared by Save and the clean-up, which must agree on it: for "prefs.json" the prefix is
// "prefs.json.tmp" and a temporary could be "prefs.json.tmp-4242-0".
std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp"; }

}  // namespace

FilePrefsStore::FilePrefsStore(std::filesystem::path f) : file(std::move(f)) {
    // The lock comes before loading because MoveAside must already know whether another copy is
    // using the file. Without the lock, leftovers stay, since they could belong to a copy that is
    // still saving.
    Lock();
    Load();
    if (lock) RemoveLeftoverTemporaries();
}

void FilePrefsStore::Lock() {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(file), ec);
    SaveFileLock::Result taken = SaveFileLock::Take(file);
    switch (taken.outcome) {
    case SaveFileLock::Outcome::Held: lock = std::move(taken.lock); break;
    case SaveFileLock::Outcome::HeldElsewhere:
        notSaving = "another copy of the game is saving into it";
        Log::Warning("Saved data in " + file.string() +
                     " is in use by another copy of the game; this copy plays on from the saved progress and "
                     "saves nothing.");
        break;
    // Here notSaving stays empty, so Save still works, but lock stays null and no leftovers are
    // removed.
    case SaveFileLock::Outcome::Unavailable:
        Log::Warning("Saved data in " + file.string() + ": a second copy of the game cannot be kept from " +
                     "saving over it (" + taken.problem + "); saving goes on.");
        break;
    }
}

void FilePrefsStore::Load() {
    std::string text, problem;
    switch (ReadWhole(file, text, problem)) {
    case ReadOutcome::Absent: return;
    case ReadOutcome::Unreadable:
        notSaving = "it cannot be read";
        Log::Warning("Saved data in " + file.string() + " cannot be read (" + problem +
                     "); it is left as it is, and the game plays on with empty progress and saves nothing, so "
                     "it is never overwritten.");
        return;
    case ReadOutcome::TooLarge:
        MoveAside("it is larger than " + std::to_string(MaxFileSize / (1024 * 1024)) +
                  " MB, far more than a save holds");
        return;
    case ReadOutcome::Read:
        // A returned text is the reason the contents were refused; no value means they were
        // accepted.
        if (const auto unreadable = ReadStoredText(text, file.string())) MoveAside(*unreadable);
        return;
    }
}

void FilePrefsStore::MoveAside(const std::string& problem) {
    const std::string what = "Saved data in " + file.string() + " is not a valid save (" + problem + ")";
    // Set at this point only when another copy holds the lock, and that copy's file must not be
    // moved from under it.
    if (notSaving) {
        Log::Warning(what + "; it is left as it is, and this copy plays on with empty progress.");
        return;
    }
    // A hard link never replaces an existing file, so a kept copy is never overwritten, even by
    // another process doing the same; folders that cannot link fall back to a checked rename.
    std::string failure;
    // Tries ".corrupt", then ".corrupt-2" up to ".corrupt-999", and gives up when none can be
    // used.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            Log::Warning(what + "; it was moved to " + aside.string() + ", and the game starts with empty progress.");
            return;
        }
        if (errno == EEXIST) continue;
        failure = ErrorText(errno);
        std::error_code ec;
        // rename would replace an existing file, so a name that is taken, or that cannot be
        // checked, is passed over.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) {
            Log::Warning(what + "; it was moved to " + aside.string() + ", and the game starts with empty progress.");
            return;
        }
        failure = ec.message();
        break;
    }
    if (failure.empty()) failure = "every name for a kept copy is taken";
    // The bad file is still in place, so without this reason the next Save would replace it.
    notSaving = "it could not be moved aside";
    Log::Warning(what + " and could not be moved aside (" + failure +
                 "); it is left as it is, and the game plays on with empty progress and saves nothing, so it is "
                 "never overwritten.");
}

void FilePrefsStore::RemoveLeftoverTemporaries() const {
    // Only the lock holder writes temporaries, so any found now were left by a copy that died
    // mid-save.
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), ec)) {
        // Searching from position 0 matches only names that begin with the prefix, which leaves
        // the save itself and its ".corrupt" copies alone.
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

bool FilePrefsStore::Save() {
    if (notSaving) return false;
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(file), ec);
    // The process id separates running copies and the serial separates saves within one process. A
    // name left by an earlier process with the same id fails with EEXIST under O_EXCL, and the
    // next serial is tried.
    static std::atomic<uint64_t> serial{0};
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = FolderOf(file) /
               (TemporaryPrefix(file) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Could not write saved data to " + temp.string() + ": " + ErrorText(errno));
        return false;
    }
    // Used only before the rename has succeeded, while the old save is still whole; it removes the
    // temporary and gives Save its false result.
    const auto fail = [&](const std::string& what, int error) {
        Log::Error("Could not save to " + file.string() + ": " + what + " (" + ErrorText(error) +
                   "); the saved data there is unchanged.");
        ::unlink(temp.c_str());
        return false;
    };
    const std::string text = StoredText(2) + '\n';
    if (!WriteAll(fd, text)) {
        // Kept before close, which can overwrite errno with an error of its own.
        const int error = errno;
        ::close(fd);
        return fail("writing " + temp.string() + " failed", error);
    }
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // new name on an incomplete file.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("flushing " + temp.string() + " to the disk failed", error);
    }
    if (::close(fd) != 0) return fail("closing " + temp.string() + " failed", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("replacing it failed", errno);

    // The rename itself is durable only once the folder is flushed; a file system that cannot
    // flush folders (EINVAL) makes it durable on its own.
    const int folder = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = folder >= 0 && (::fsync(folder) == 0 || errno == EINVAL);
    const int error = errno;
    if (folder >= 0) ::close(folder);
    if (!flushed) {
        Log::Error("Saved to " + file.string() + ", but its folder could not be flushed to the disk (" +
                   ErrorText(error) + "); the save may be lost if the machine stops now.");
        // The new save is already in place and readable by now; false means only that it might not
        // survive a sudden stop.
        return false;
    }
    return true;
}

}  // namespace Engine
