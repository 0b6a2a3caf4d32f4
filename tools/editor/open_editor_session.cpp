#include "tools/editor/open_editor_session.h"

#include <utility>
#include <vector>

#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"
#include "tools/levels/scoped_log_sink.h"

namespace Tools {
namespace {

// The shipped cube settings push; the solver assumes so when they cannot be read, and says so.
constexpr bool kCubesPushWithoutSettings = true;

bool CubesPush(const std::filesystem::path& contentDir, std::vector<std::string>& notes) {
    // The settings' own warnings are about the game's content, not the file being edited.
    const ScopedLogSink quiet([](Engine::LogSeverity, std::string_view) {});
    const auto settings = Settings::SettingsLoader::LoadGameSettingsAggregator(contentDir);
    std::string problem;
    if (!settings) {
        problem = settings.Error();
    } else if (!settings.Value().CubeSettings()) {
        problem = (contentDir / Settings::SettingsLoader::AggregatorFile).string() + ": names no cube settings";
    } else {
        return settings.Value().CubeSettings()->CanMoveAnotherPart();
    }
    notes.push_back(problem + "; the solver lets pushed cubes push on");
    return kCubesPushWithoutSettings;
}

}  // namespace

OpenedSession OpenEditorSession(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir) {
    OpenedSession opened;
    auto loaded = Settings::Levels::LevelsLoader::Load(levelFile);
    if (!loaded) {
        opened.error = loaded.Error();
        return opened;
    }
    std::vector<std::string> notes = loaded.Warnings();
    const bool cubesPush = CubesPush(contentDir, notes);
    opened.session.emplace(EditorDocument(levelFile, loaded.Value(), cubesPush), std::move(notes));
    return opened;
}

}  // namespace Tools
