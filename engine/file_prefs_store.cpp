#include "engine/file_prefs_store.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace Engine {

FilePrefsStore::FilePrefsStore(std::filesystem::path f) : file(std::move(f)) { Load(); }

void FilePrefsStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json j = nlohmann::json::parse(text.str());
        if (!j.is_object()) throw std::runtime_error("the top level is not an object");
        for (const auto& [key, v] : j.items()) {
            if (v.is_number_integer()) {
                const auto n = v.get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("\"" + key + "\" is out of range");
                values[key] = static_cast<int32_t>(n);
            } else if (v.is_number()) {
                values[key] = v.get<float>();
            } else if (v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                throw std::runtime_error("\"" + key + "\" is neither a number nor a text");
            }
        }
    } catch (const std::exception& e) {
        values.clear();
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        Log::Warning("Saved data in " + file.string() + " could not be read (" + e.what() +
                     "); starting with empty progress. The unreadable file was kept as " + aside.string() + ".");
    }
}

bool FilePrefsStore::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, v] : values) {
        std::visit([&j, &name = key](const auto& x) { j[name] = x; }, v);
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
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
