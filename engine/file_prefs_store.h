#pragma once
// A store kept in a JSON file.
//
// Saving writes a temporary file of its own beside the save, flushes it to the disk, renames it
// over the old save and flushes the folder, so a crash or power loss at any moment leaves either
// the old save or the new one, complete.
//
// Only one process saves into a file at a time (SaveFileLock): a second copy of the game on the
// same data folder says so once, reads the saved progress and plays on without saving.
//
// On opening: a missing file is an empty store. A file that cannot be read at all (no
// permission, a folder in its place, an I/O error) is left where it is and the store plays on
// empty without ever saving over it. A file that reads but is not a save is moved aside to
// "<name>.corrupt" ("<name>.corrupt-2", ... when that is taken; a kept copy is never
// overwritten) and the store starts empty; when it cannot be moved, it is left in place and
// nothing is saved over it either. Every case is one warning saying what happened.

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

private:
    void Lock();
    void Load();
    void MoveAside(const std::string& problem);
    void RemoveLeftoverTemporaries() const;

    std::filesystem::path file;
    std::shared_ptr<const SaveFileLock> lock;
    std::optional<std::string> notSaving;
};

}  // namespace Engine
