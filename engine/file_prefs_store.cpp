/*
 * Loads a save file into the store and writes it back by atomic replacement. The constructor
 * resolves links, takes the lock, reads the file and, if it holds the lock, clears old
 * temporaries. From then on notSaving is the gate: once it is set, Save returns false at its first
 * test, and nothing here clears it. Otherwise Save checks the lock, takes in what changed on disk,
 * writes a temporary beside the target and renames it over. The synced stamp describes the version
 * on disk that this store already knows, so a matching stamp lets Save skip the merge.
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

// Copies the text at once, since strerror may reuse its buffer on a later call.
std::string ErrorText(int error) { return std::strerror(error); }

// Absent stands for ENOENT alone. Any other failure to open or read, and anything but a regular
// file, is Unreadable, so a file that exists but is out of reach is not taken for an empty store.
enum class ReadOutcome { Absent, Read, Unreadable, TooLarge };

// Reads the whole file into text; on Unreadable, problem says why. Only a regular file is read,
// and it is opened without blocking, so a pipe or device put in its place cannot hang the game.
FilePrefsStore::Stamp StampOf(const struct stat& info) {
    // Seconds and nanoseconds join in one count: 5 s and 20 ns give 5000000020. The seconds are
    // widened to 64 bits before the product, which would overflow 32.
    return {true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
            static_cast<uint64_t>(info.st_size), int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
}

FilePrefsStore::Stamp StampOf(const std::filesystem::path& file) {
    struct stat info {};
    // Any failure gives the default stamp, so a file missing both at load and at save counts as
    // unchanged.
    if (::stat(file.c_str(), &info) != 0) return {};
    return StampOf(info);
}

// Stamps the file through the descriptor it reads from, so stamp and bytes belong to one file even
// if another is renamed into place meanwhile. When the open fails, stamp stays untouched. Text may
// hold a partial read unless the outcome is Read.
ReadOutcome ReadWhole(const std::filesystem::path& file, std::string& text, std::string& problem,
                      FilePrefsStore::Stamp& stamp) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadOutcome::Absent;
        problem = ErrorText(errno);
        return ReadOutcome::Unreadable;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = ErrorText(errno);
        outcome = ReadOutcome::Unreadable;
    } else if (stamp = StampOf(info); !S_ISREG(info.st_mode)) {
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
            // Tested again here because the file may grow after fstat; text passes the limit by at
            // most one buffer of 16384 bytes.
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
    // One write may take fewer bytes than offered: if 60 of 100 are taken, the next call offers
    // the last 40. On false, part of the text may already be in the file.
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare name such as save.json has an empty parent path, which cannot be opened as a folder.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// For save.json this is save.json.tmp. Save builds its temporary names on it and
// RemoveLeftoverTemporaries finds them by it, so the two must agree.
std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp"; }

// The file a chain of symbolic links at `file` ends at; `file` itself when it is none, or when the
// chain loops or breaks in a way that reading it will report.
std::filesystem::path LinkTarget(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A missing path is no link either, so a dangling link yields the path it points at, and a
        // save creates the file there.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)) || ec) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return file;
        // A relative link counts from the folder it lies in: data/save.json leading to
        // ../real.json gives data/../real.json.
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    return file;
}

}  // namespace

// The lock comes before the load, so notSaving is already settled when Load decides whether it may
// move or copy a damaged file.
FilePrefsStore::FilePrefsStore(std::filesystem::path f) : file(std::move(f)), target(LinkTarget(file)) {
    Lock();
    Load();
    if (lock) RemoveLeftoverTemporaries();
}

void FilePrefsStore::Lock() {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(target), ec);
    SaveFileLock::Result taken = SaveFileLock::Take(target);
    switch (taken.outcome) {
    case SaveFileLock::Outcome::Held: lock = std::move(taken.lock); break;
    case SaveFileLock::Outcome::HeldElsewhere:
        notSaving = "another copy of the game is saving into it";
        Log::Warning("Saved data in " + file.string() +
                     " is in use by another copy of the game; this copy plays on from the saved progress and "
                     "saves nothing.");
        break;
    case SaveFileLock::Outcome::Unavailable:
        // These errors mean that the temporary could not be created either, so saving is switched
        // off now. Other errors leave notSaving empty and lock null: saves go ahead, but the
        // constructor sweeps no leftover temporaries.
        if (taken.error == EACCES || taken.error == EPERM || taken.error == EROFS) {
            notSaving = "its folder cannot be written";
            Log::Warning("Saved data in " + file.string() + " cannot be saved: its folder cannot be written (" +
                         taken.problem + "); the game plays on from the saved progress and saves nothing.");
        } else {
            Log::Warning("Saved data in " + file.string() + ": a second copy of the game cannot be kept from " +
                         "saving over it (" + taken.problem + "); this copy saves all the same.");
        }
        break;
    }
}

void FilePrefsStore::Load() {
    std::string text, problem;
    switch (ReadWhole(target, text, problem, synced)) {
    // synced is still the default stamp, the one StampOf gives for a missing file, so a save that
    // appears later shows up as a change.
    case ReadOutcome::Absent: return;
    case ReadOutcome::Unreadable:
        // A reason already found by Lock is kept.
        if (!notSaving) notSaving = "it cannot be read";
        Log::Warning("Saved data in " + file.string() + " cannot be read (" + problem +
                     "); it is left as it is, and the game plays on with empty progress and saves nothing, so "
                     "it is never overwritten.");
        return;
    case ReadOutcome::TooLarge:
        MoveAside("it is larger than " + std::to_string(MaxFileSize / (1024 * 1024)) +
                  " MB, far more than a save holds");
        return;
    case ReadOutcome::Read: break;
    }
    const ReadResult read = ReadStoredText(text, file.string());
    if (read.notASave) {
        MoveAside(*read.notASave);
        return;
    }
    if (read.skipped.empty()) return;
    // Salvaged: the values that read are in the store; the whole original is kept beside it.
    const std::string what = "Saved data in " + file.string() + " has parts that cannot be read (" + read.skipped + ")";
    std::string aside, failure;
    // A copy that may not save creates no kept file either.
    if (notSaving) {
        Log::Warning(what + "; the rest of it loads, and it is left as it is.");
    } else if (KeepAside(false, aside, failure)) {
        Log::Warning(what + "; the whole file was kept as " + aside +
                     ", and the game plays on from the rest of it, which loaded.");
    } else {
        notSaving = "it could not be kept aside";
        Log::Warning(what + "; the rest of it loads, but the file could not be kept aside (" + failure +
                     "), so it is left as it is and the game saves nothing over it.");
    }
}

// Tries save.json.corrupt, then save.json.corrupt-2 and so on up to save.json.corrupt-999, beside
// the target and not beside a link to it. An earlier attempt can leave text in failure, so it has
// meaning only when the result is false.
bool FilePrefsStore::KeepAside(bool move, std::string& kept, std::string& failure) {
    // A hard link never replaces an existing file, so a kept copy is never overwritten, even by
    // another process doing the same; folders that cannot link fall back to a checked rename (or,
    // when the file stays, a copy).
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = target;
        aside += n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n);
        // Without move, both names now share one inode. The kept copy still holds its old content
        // after a save, because Save renames a new file over the target and does not write into
        // the old one.
        if (::link(target.c_str(), aside.c_str()) == 0) {
            if (move) ::unlink(target.c_str());
            kept = aside.string();
            return true;
        }
        if (errno == EEXIST) continue;
        failure = ErrorText(errno);
        std::error_code ec;
        // A rename would replace an existing file, so a name that is taken, or cannot be checked,
        // is passed over for the next.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        if (move) {
            std::filesystem::rename(target, aside, ec);
        } else {
            std::filesystem::copy_file(target, aside, ec);
        }
        if (!ec) {
            kept = aside.string();
            return true;
        }
        failure = ec.message();
        return false;
    }
    if (failure.empty()) failure = "every name for a kept copy is taken";
    return false;
}

void FilePrefsStore::MoveAside(const std::string& problem) {
    const std::string what = "Saved data in " + file.string() + " is not a valid save (" + problem + ")";
    if (notSaving) {
        Log::Warning(what + "; it is left as it is, and this copy plays on with empty progress.");
        return;
    }
    std::string aside, failure;
    if (KeepAside(true, aside, failure)) {
        // The target is gone, so synced goes back to the stamp of a missing file; the old one
        // would make the next Save read the disk for a change.
        synced = {};
        Log::Warning(what + "; it was moved to " + aside + ", and the game starts with empty progress.");
        return;
    }
    notSaving = "it could not be moved aside";
    Log::Warning(what + " and could not be moved aside (" + failure +
                 "); it is left as it is, and the game plays on with empty progress and saves nothing, so it is "
                 "never overwritten.");
}

void FilePrefsStore::RemoveLeftoverTemporaries() const {
    // Only the lock holder writes temporaries, so any found now were left by a copy that died
    // mid-save.
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
        // Searching back from position 0 tests only the start of the name: save.json.tmp-12-0
        // matches, old-save.json.tmp does not.
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

bool FilePrefsStore::LockStillHeld() {
    // True means that saving may go on, not that a lock is held: a store whose lock was
    // unavailable has none and passes here. One whose lock was held elsewhere was already stopped
    // by notSaving.
    if (!lock || lock->StillInPlace()) return true;
    // Someone removed or replaced the lock file: take the lock anew, on the file now in its place.
    lock.reset();
    SaveFileLock::Result taken = SaveFileLock::Take(target);
    if (taken.outcome == SaveFileLock::Outcome::Held) {
        lock = std::move(taken.lock);
        return true;
    }
    // Saving goes on without a lock; it stays null, so later saves skip this check.
    if (taken.outcome == SaveFileLock::Outcome::Unavailable) return true;
    notSaving = "another copy of the game is saving into it";
    Log::Warning("Saved data in " + file.string() +
                 ": its lock file was removed while the game ran, and another copy of the game now saves into it; "
                 "this copy stops saving (what it saved before is there, merged with the other copy's).");
    return false;
}

// Tells whether the target may be written over. What changed there is first merged into the store
// or kept aside; if that fails, this save is given up, but notSaving stays empty, so a later one
// tries again.
bool FilePrefsStore::TakeInChangesOnDisk() {
    if (StampOf(target) == synced) return true;
    std::string text, problem;
    // Kept apart from synced, so that if the save fails after a merge, the next one still sees the
    // difference and merges again.
    Stamp now;
    switch (ReadWhole(target, text, problem, now)) {
    case ReadOutcome::Absent: return true;
    case ReadOutcome::Unreadable:
        Log::Error("Could not save to " + file.string() + ": it was changed while the game ran and cannot be read (" +
                   problem + "); it is left as it is.");
        return false;
    // Leaves the switch, as a file that is not a save does, to be kept aside whole below.
    case ReadOutcome::TooLarge: break;
    case ReadOutcome::Read: {
        const ReadResult merged = MergeStoredText(text, file.string());
        if (merged.notASave) break;
        const std::string what = "Saved data in " + file.string() + " was changed by someone else while the game ran";
        if (merged.skipped.empty()) {
            Log::Warning(what + "; the two are merged, keeping the furthest progress of each, and saved.");
            return true;
        }
        // What of it cannot be read is kept before anything is written over it.
        std::string aside, failure;
        if (!KeepAside(false, aside, failure)) {
            Log::Error("Could not save to " + file.string() + ": " + what + ", parts of it cannot be read (" +
                       merged.skipped + ") and it could not be kept aside (" + failure + "); it is left as it is.");
            return false;
        }
        Log::Warning(what + ", and parts of it cannot be read (" + merged.skipped + "); the whole file was kept as " +
                     aside + ", and the rest is merged, keeping the furthest progress of each, and saved.");
        return true;
    }
    }
    std::string aside, failure;
    // Kept without moving it, so the target still has a file until the rename in Save replaces it.
    if (!KeepAside(false, aside, failure)) {
        Log::Error("Could not save to " + file.string() +
                   ": it was replaced while the game ran by a file that is not a " +
                   "save, and that could not be kept aside (" + failure + "); it is left as it is.");
        return false;
    }
    Log::Warning("Saved data in " + file.string() + " was replaced while the game ran by a file that is not a save; " +
                 "that file was kept as " + aside + ", and the game saves its progress.");
    return true;
}

bool FilePrefsStore::Save() {
    // The order matters: a store that must not save touches neither lock nor file, and the disk is
    // compared only once the lock question is settled.
    if (notSaving || !LockStillHeld() || !TakeInChangesOnDisk()) return false;
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(target), ec);
    // Shared by every store in the process and atomic, so their temporary names differ even across
    // threads; the process id tells processes apart, as in save.json.tmp-4711-0.
    static std::atomic<uint64_t> serial{0};
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = FolderOf(target) /
               (TemporaryPrefix(target) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // O_EXCL fails on a name that is taken, and the next serial is tried, up to 100 times. Any
        // other error ends the loop with errno intact for the message.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Could not write saved data to " + temp.string() + ": " + ErrorText(errno));
        return false;
    }
    // Takes the error as an argument because closing the descriptor may change errno first.
    const auto fail = [&](const std::string& what, int error) {
        Log::Error("Could not save to " + file.string() + ": " + what + " (" + ErrorText(error) +
                   "); the saved data there is unchanged.");
        ::unlink(temp.c_str());
        return false;
    };
    const std::string text = StoredText() + '\n';
    if (!WriteAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return fail("writing " + temp.string() + " failed", error);
    }
    // The bytes must reach the disk before the rename, or a power loss could leave the save's name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("flushing " + temp.string() + " to the disk failed", error);
    }
    struct stat written {};
    // Taken after the last write: the rename keeps inode, size and modification time, so this
    // stamp matches the file under its final name.
    const bool stamped = ::fstat(fd, &written) == 0;
    if (::close(fd) != 0) return fail("closing " + temp.string() + " failed", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing it failed", errno);
    // Without a stamp the default one is stored, which makes the next Save read the file and merge
    // it again.
    synced = stamped ? StampOf(written) : Stamp{};
    MarkSynced();

    // The rename itself is durable only once the folder is flushed; a file system that cannot
    // flush folders (EINVAL) makes it durable on its own.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = folder >= 0 && (::fsync(folder) == 0 || errno == EINVAL);
    // Saved before close can change it.
    const int error = errno;
    if (folder >= 0) ::close(folder);
    if (!flushed) {
        Log::Error("Saved to " + file.string() + ", but its folder could not be flushed to the disk (" +
                   ErrorText(error) + "); the save may be lost if the machine stops now.");
        // False here means only that the save may not last through a power loss: the new file is
        // already in place, and synced describes it if it could be stamped.
        return false;
    }
    return true;
}

}  // namespace Engine
