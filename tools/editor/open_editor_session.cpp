#include "tools/editor/open_editor_session.h"

#include <utility>
#include <vector>

#include "settings/content_settings.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"
#include "tools/levels/scoped_log_sink.h"

namespace Tools {
namespace {

// The shipped cube settings push; the solver assumes so when they cannot be read, and says so.
constexpr bool kCubesPushWithoutSettings = true;

}  // namespace

OpenedSession OpenEditorSession(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir) {
    OpenedSession opened;
    auto loaded = Settings::Levels::LevelsLoader::Load(levelFile);
    if (!loaded) {
        opened.error = loaded.Error();
        return opened;
    }
    std::vector<std::string> notes = loaded.Warnings();
    bool cubesPush = kCubesPushWithoutSettings;
    {
        // The settings' own warnings are about the game's content, not the file being edited.
        const ScopedLogSink quiet([](Engine::LogSeverity, std::string_view) {});
        const auto content = Settings::ContentSettings::Load(contentDir);
        if (!content) {
            notes.push_back(content.Error() +
                            "; the solver lets pushed cubes push on, and the board is drawn in greys");
        } else {
            opened.look = EditorLook::FromContent(content.Value());
            if (const auto& cube = content.Value().settings->CubeSettings()) {
                cubesPush = cube->CanMoveAnotherPart();
            } else {
                notes.push_back((contentDir / Settings::SettingsLoader::AggregatorFile).string() +
                                ": names no cube settings; the solver lets pushed cubes push on");
            }
        }
    }
    opened.session.emplace(EditorDocument(levelFile, loaded.Value(), cubesPush), std::move(notes));
    return opened;
}

}  // namespace Tools
