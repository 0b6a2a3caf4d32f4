#include "tools/levels/level_file.h"

#include <nlohmann/json.hpp>

#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"
#include "tools/levels/scoped_log_sink.h"

namespace Tools {

std::optional<LevelFile> LevelFile::Load(const std::string& path, std::string& error) {
    const auto loaded = Settings::Levels::LevelsLoader::Load(path);
    if (!loaded) {
        error = loaded.Error();
        return std::nullopt;
    }
    LevelFile file;
    for (const auto& layout : loaded.Value().LevelSettings()) {
        LevelFileEntry entry;
        if (auto reason = layout.Validate()) {
            entry.invalidReason = *reason;
        } else {
            entry.layout = Rules::BoardLayout::FromLevelSetting(layout);
        }
        file.levels.push_back(std::move(entry));
    }
    return file;
}

std::string StoredLevelsJson(const std::vector<Rules::BoardLayout>& layouts) {
    std::string text = StoredLevelsBegin();
    for (size_t k = 0; k < layouts.size(); ++k) text += StoredLevelsEntry(layouts[k], k == 0);
    return text + StoredLevelsEnd();
}

std::string StoredLevelsBegin() { return "{\n  \"levelSettings\": [\n"; }

std::string StoredLevelsEntry(const Rules::BoardLayout& layout, bool first) {
    // One layout per line keeps generated files short and easy to compare.
    nlohmann::ordered_json stored;
    stored["fieldSize"] = {{"x", layout.Size().x}, {"y", layout.Size().y}};
    stored["serializedField"] = layout.Codes();
    return (first ? "    " : ",\n    ") + stored.dump();
}

std::string StoredLevelsEnd() { return "\n  ]\n}\n"; }

std::optional<bool> ShippedCubesPush(std::string& error) {
    // The game's own settings entry point, so the tools judge levels as the game plays them. Its
    // warnings are about the shipped content, not the file at hand: keep them out of the report.
    const ScopedLogSink quiet([](Engine::LogSeverity, std::string_view) {});
    const auto settings = Settings::SettingsLoader::LoadGameSettingsAggregator(EDGEFALL_CONTENT_DIR);
    if (!settings) {
        error = settings.Error();
        return std::nullopt;
    }
    if (!settings.Value().CubeSettings()) {
        error = std::string(EDGEFALL_CONTENT_DIR "/") + Settings::SettingsLoader::AggregatorFile +
                ": names no cube settings";
        return std::nullopt;
    }
    return settings.Value().CubeSettings()->CanMoveAnotherPart();
}

}  // namespace Tools
