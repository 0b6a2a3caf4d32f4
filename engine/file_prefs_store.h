#pragma once
// A store kept in a JSON file.
//
// Saving writes a temporary file of its own beside the save, flushes it to the disk, renames it
// over the old save and flushes the folder, so a crash or power loss at any moment leaves either
// the old save or the new one, complete.
//
// Only one process saves into a file at a time (SaveFileLock): a second copy of the game on the
// same data folder says so once, reads the saved progress and plays on without saving. The lock is
// checked before each save, so a lock file deleted under the running game is taken again (or,
// when another copy got it meanwhile, this one stops saving). A save changed on disk since this
// store read or wrote it (a hand edit, a copy that got past the lock) is merged before it is
// written over: progress never goes back (PrefsStore::MergeStoredText).
//
// The save and its temporary are the player's alone (0600). A save that is a symbolic link is
// written through to the file it leads to, atomically beside it, so the link stays a link.
//
// On opening: a missing file is an empty store. A file that cannot be read at all (no
// permission, a folder in its place, an I/O error) is left where it is and the store plays on
// empty without ever saving over it. A file that reads but is not a save is moved aside to
// "<name>.corrupt" ("<name>.corrupt-2", ... when that is taken; a kept copy is never
// overwritten) and the store starts empty; when it cannot be moved, it is left in place and
// nothing is saved over it either. A save with parts that cannot be read (a bad token in one value,
// a comment, a value nested too deep) keeps every other value: the whole file is kept as
// "<name>.corrupt" as above and the game plays on from what could be read. Every case is one
// warning saying what happened.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs_store.h"
#include "engine/save_file_lock.h"

namespace Engine {

class FilePrefsStore final : public PrefsStore {
public:
    // A save larger than this is no save this game wrote.
    static constexpr size_t MaxFileSize = 16 * 1024 * 1024;

    explicit FilePrefsStore(std::filesystem::path file);
    bool Save() override;
    const std::filesystem::path& File() const { return file; }
    // Why Save() leaves the file alone, or nothing when it writes it.
    const std::optional<std::string>& NotSaving() const { return notSaving; }

    // What identifies one version of the save on disk.
    struct Stamp {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    void Lock();
    void Load();
    // Keeps the file as it stands under the first free "<name>.corrupt" name; false (with why in
    // `failure`) when it could not. With `move` the file is then gone from its place.
    bool KeepAside(bool move, std::string& aside, std::string& failure);
    void MoveAside(const std::string& problem);
    void RemoveLeftoverTemporaries() const;
    // Before a save: the lock is still ours, and what is on disk is in this store.
    bool LockStillHeld();
    bool TakeInChangesOnDisk();

    std::filesystem::path file;
    // Where the bytes are: the file, or the file a link there leads to.
    std::filesystem::path target;
    std::shared_ptr<const SaveFileLock> lock;
    std::optional<std::string> notSaving;
    Stamp synced;
};

}  // namespace Engine
