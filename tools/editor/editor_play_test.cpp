/*
 * Builds a game scene around a single layout and drives it by key and by frame. Start checks the
 * layout, loads the content, swaps in a level list of one, and only then installs the scratch
 * services and builds the scene. The store and analytics are set through static calls, not per
 * scene, so they are replaced before the scene exists and again once it is gone.
 */
#include "tools/editor/editor_play_test.h"

#include <utility>
#include <vector>

#include "engine/event_analytics.h"
#include "engine/prefs_store.h"
#include "engine/progression_analytics.h"
#include "game/game_manager.h"
#include "settings/levels/levels_settings.h"

namespace Tools {
namespace {

// A fresh store in memory and silent analytics: whatever the play-test does stays in it.
void InstallScratchServices() {
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::MemoryPrefsStore>());
    Engine::ProgressionAnalytics::SetCurrent(nullptr);
    Engine::EventAnalytics::SetCurrent(nullptr);
}

}  // namespace

std::unique_ptr<EditorPlayTest> EditorPlayTest::Start(const std::filesystem::path& contentDir,
                                                      const Settings::Levels::LevelSetting& layout,
                                                      std::string& error) {
    if (auto reason = layout.Validate()) {
        error = "the level cannot be played: " + *reason;
        return nullptr;
    }
    auto content = App::GameContent::Load(contentDir);
    if (!content) {
        error = content.Error();
        return nullptr;
    }
    App::GameContent playing = std::move(content).Value();
    const Settings::GameSettingsAggregator& s = *playing.settings;
    auto levels = std::make_shared<Settings::Levels::LevelsSettings>(std::vector{layout});
    // The reference s points into the old aggregator, which this assignment may release, so s must
    // not be used after it.
    playing.settings = std::make_shared<Settings::GameSettingsAggregator>(
        s.GameSettings(), s.FieldSettings(), s.PlayerSettings(), s.CubeSettings(), std::move(levels),
        s.CameraSettings(), s.UISettings());

    InstallScratchServices();
    auto game = App::GameScene::Build(std::move(playing), error);
    if (!game) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<EditorPlayTest>(new EditorPlayTest(std::move(game)));
}

EditorPlayTest::EditorPlayTest(std::unique_ptr<App::GameScene> scene)
    : game(std::move(scene)), commands(std::make_unique<App::PlayerCommands>(*game)) {}

EditorPlayTest::~EditorPlayTest() {
    commands.reset();
    game.reset();
    // Comes last, so that anything the scene stores while it is torn down goes to the play-test's
    // store and not to the fresh one.
    InstallScratchServices();
}

void EditorPlayTest::HandleKey(EditorKey key) {
    switch (key) {
    case EditorKey::Up: commands->Swipe(Rules::Swipe::Up); break;
    case EditorKey::Down: commands->Swipe(Rules::Swipe::Down); break;
    case EditorKey::Left: commands->Swipe(Rules::Swipe::Left); break;
    case EditorKey::Right: commands->Swipe(Rules::Swipe::Right); break;
    default: break;
    }
}

void EditorPlayTest::Tick(float deltaTime) {
    commands->BeforeFrame();
    game->Tick(deltaTime);
}

// Relies on the store having started empty, at level 1: after two completions the current level is
// 3, which gives 2.
int32_t EditorPlayTest::LevelsCompleted() const { return Game::GameManager::CurrentLevel() - 1; }

}  // namespace Tools
