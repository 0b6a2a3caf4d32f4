#pragma once
// Plays the layout being edited in the real game scene, as the game would play it: the scene
// built from the content folder on a level list holding only that layout. Its store lives in
// memory and starts empty, so it starts at level 1 and the player's saved level is never
// touched; its analytics stay silent. Arrow keys swipe through the player's commands, as in the desktop game.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "app/player_commands.h"
#include "settings/levels/level_setting.h"
#include "tools/editor/editor_key.h"

namespace Tools {

class EditorPlayTest {
public:
    // Null, with the reason in `error`, when the content cannot be loaded or the layout cannot be
    // played.
    static std::unique_ptr<EditorPlayTest> Start(const std::filesystem::path& contentDir,
                                                 const Settings::Levels::LevelSetting& layout, std::string& error);
    // Tears the game scene down and leaves an empty store behind.
    ~EditorPlayTest();
    EditorPlayTest(const EditorPlayTest&) = delete;
    EditorPlayTest& operator=(const EditorPlayTest&) = delete;

    // An arrow key starts a swipe that way.
    void HandleKey(EditorKey key);
    void Tick(float deltaTime);

    App::GameScene& Game() const { return *game; }
    // Levels completed since the play-test started.
    int32_t LevelsCompleted() const;

private:
    explicit EditorPlayTest(std::unique_ptr<App::GameScene> scene);

    std::unique_ptr<App::GameScene> game;
    // Follows the game, so it goes first.
    std::unique_ptr<App::PlayerCommands> commands;
};

}  // namespace Tools
