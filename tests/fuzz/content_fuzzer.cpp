// Feeds arbitrary bytes to the readers of the scene's own content files. The first byte picks
// the file, the rest is its text:
//   0: settings/materials.json and 1: settings/scene_settings.json, through their readers;
//   2: settings/analytics_settings.json, whose messages must never quote a key-like run of the
//      file (the key is a secret);
//   3: solutions.json, against the shipped level list: every par it gives is a whole number from
//      1 up, for a level of the list.
// A load must end in content or an error message: no crash, no leak, no undefined behaviour.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/par_table_loader.h"
#include "engine/analytics_key_reader.h"
#include "engine/log.h"
#include "settings/content_settings.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

namespace {

namespace fs = std::filesystem;

// A folder of this run's own for the files read.
fs::path& WorkFolder() {
    static fs::path dir;
    return dir;
}

const Settings::Levels::LevelsSettings& ShippedLevels() {
    static const auto levels = Settings::Levels::LevelsLoader::Load(fs::path(EDGEFALL_CONTENT_DIR) / "levels.json");
    return levels.Value();
}

void Write(const fs::path& file, std::string_view text) { std::ofstream(file, std::ios::binary) << text; }

template <class Load>
void ReadFile(std::string_view text, Load load) {
    const fs::path file = WorkFolder() / "fuzz.json";
    Write(file, text);
    (void)load(file);
}

// Runs of 8 or more upper-case letters and digits: what a key looks like.
std::vector<std::string> KeyLikeRuns(std::string_view text) {
    std::vector<std::string> runs;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool keyLike =
            i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= '0' && text[i] <= '9'));
        if (keyLike) continue;
        if (i - start >= 8) runs.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return runs;
}

void ReadKey(std::string_view text) {
    const Engine::AnalyticsKeyRead read = Engine::AnalyticsKeyRead::FromText(text);
    if (!read.key && read.error.empty()) __builtin_trap();
    std::vector<std::string> messages = read.warnings;
    messages.push_back(read.place);
    messages.push_back(read.error);
    for (const std::string& run : KeyLikeRuns(text)) {
        for (const std::string& message : messages) {
            if (message.find(run.substr(0, 8)) != std::string::npos) __builtin_trap();
        }
    }
}

void ReadSolutions(std::string_view text) {
    const fs::path file = WorkFolder() / "fuzz-solutions.json";
    Write(file, text);
    std::vector<std::string> messages;
    const auto table = App::ParTableLoader::Load(file, ShippedLevels(), true, messages);
    static const auto shared = std::make_shared<const Settings::Levels::LevelsSettings>(
        std::vector<Settings::Levels::LevelSetting>(ShippedLevels().LevelSettings()));
    const auto opened = App::ParTableLoader::Open(file, shared, true, messages);
    const size_t count = ShippedLevels().LevelSettings().size();
    if (table->Size() > count) __builtin_trap();
    for (size_t k = 0; k < count; ++k) {
        const auto par = table->ParOf(k);
        if (par && *par < 1) __builtin_trap();
        // The game's reading checks a level's entries when it is wanted; a par the whole read
        // gives, it gives alike.
        const auto openedPar = opened->ParOf(k);
        if ((par && openedPar != par) || (openedPar && *openedPar < 1)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogSeverity, std::string_view) {});
    WorkFolder() = fs::temp_directory_path() / ("edgefall-content-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(WorkFolder(), ec);
    fs::create_directories(WorkFolder());
    (void)ShippedLevels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: ReadFile(text, Settings::LoadMaterials); break;
    case 1: ReadFile(text, Settings::SettingsLoader::Load<Settings::SceneSettings>); break;
    case 2: ReadKey(text); break;
    default: ReadSolutions(text); break;
    }
    return 0;
}
