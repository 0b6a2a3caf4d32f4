#include "engine/file_prefs_store.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace Engine {

FilePrefsStore::FilePrefsStore(std::filesystem::path f) : file(std::move(f)) { Load(); }

void FilePrefsStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (const auto problem = ReadStoredText(text.str())) {
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        Log::Warning("Saved data in " + file.string() + " could not be read (" + *problem +
                     "); starting with empty progress. The unreadable file was kept as " + aside.string() + ".");
    }
}

bool FilePrefsStore::Save() {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << StoredText(2) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Could not write saved data to " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("Could not replace " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace Engine
