#pragma once
// A store kept in a JSON file. Saving writes a temporary file beside it and renames it over the
// old one, so a crash mid-write never loses the saved progress. A file that cannot be read is
// kept aside as "<name>.corrupt" (never overwritten) and the store starts empty, with a warning.

#include <filesystem>

#include "engine/prefs_store.h"

namespace Engine {

class FilePrefsStore final : public PrefsStore {
public:
    explicit FilePrefsStore(std::filesystem::path file);
    bool Save() override;
    const std::filesystem::path& File() const { return file; }

private:
    void Load();
    std::filesystem::path file;
};

}  // namespace Engine
