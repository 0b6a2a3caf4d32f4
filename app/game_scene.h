#pragma once
// The game scene, built in one place as a designer builds it in the editor: the templates, the
// game camera with its framing controller, the pointer input, the interface canvas with the UI
// manager, the level bar and the completion text, the completion confetti in front of the camera,
// the game manager with its four references, and beside it the player's comforts (restart, undo,
// hints, scores, settings, the level map, the level results for designers) with the interface's
// pointer delivery that their buttons need, and the board's framing for the free part of any shape
// of view. Every frontend plays this same scene; it feeds it time and pointer input and draws what
// it holds.
//
// The content names the templates and materials that pieces are made of; a name that is missing
// or unknown fails the build with a message naming the settings file and the key.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_content.h"
#include "engine/camera.h"
#include "engine/object_store.h"
#include "engine/scene.h"
#include "game/game_manager.h"
#include "game/input_manager.h"
#include "game/level_map_flow.h"
#include "game/level_result_report.h"
#include "game/play_comforts.h"
#include "game/swipe_hint.h"
#include "ui/ui_manager.h"

namespace App {

class GameScene {
public:
    // Loads the content folder (levelsFile, when given, replaces its level list) and builds the
    // scene; null, with the message in `error`, when either fails.
    static std::unique_ptr<GameScene> Load(const std::filesystem::path& contentDir,
                                           const std::filesystem::path& levelsFile, std::string& error);
    static std::unique_ptr<GameScene> Build(GameContent content, std::string& error);

    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    // Ends the game manager first, so the level goes back to the pool while the scene still runs.
    ~GameScene();

    Engine::Scene& Scene() const { return *scene; }
    void Tick(float deltaTime) { scene->Tick(deltaTime); }
    // The game ends without a teardown (a web page closing): the level being played is reported
    // as left, once.
    void Closing() const;

    Game::GameManager& Manager() const { return *manager; }
    Game::PlayComforts& Comforts() const { return *comforts; }
    Game::LevelMapFlow& MapFlow() const { return *mapFlow; }
    Game::SwipeHint& Hint() const { return *hint; }
    Game::InputManager& Input() const { return *input; }
    UI::UIManager& Interface() const { return *ui; }
    Engine::Camera& Camera() const { return *camera; }
    const GameContent& Content() const { return content; }

private:
    explicit GameScene(GameContent content) : content(std::move(content)) {}
    bool Assemble(std::string& error);
    void PlaceCamera();
    void PlaceInterface();
    void PlaceGameManager(const Game::LevelAssets& levelAssets);
    void PlaceComforts();
    void PlaceSwipeHint();
    void PlacePits();
    void PlaceBoardTransition();
    void PlaceChapterLook(const Game::LevelAssets& levelAssets);
    void PlaceBoardFraming();

    GameContent content;
    // Declared before the scene, so the scene goes first.
    Engine::TemplateLibrary templates;
    std::unique_ptr<Engine::Scene> scene;
    Engine::Camera* camera = nullptr;
    Game::CameraController* cameraController = nullptr;
    Game::InputManager* input = nullptr;
    UI::UIManager* ui = nullptr;
    Game::GameManager* manager = nullptr;
    Game::PlayComforts* comforts = nullptr;
    Game::LevelMapFlow* mapFlow = nullptr;
    Game::SwipeHint* hint = nullptr;
    Game::LevelResultReport* results = nullptr;
};

}  // namespace App
