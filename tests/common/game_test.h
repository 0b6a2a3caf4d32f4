#pragma once
// The whole game in-process: the app's scene built from a content folder (the shipped one, or a
// copy a test edits), the store in a file of a fresh data directory, recording analytics, and a
// fixed 1/60 s frame. Swipes are real pointer gestures through the input manager, each made when
// the block is at rest, as the headless game makes them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_scene.h"
#include "engine/file_prefs_store.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "game/game_manager.h"
#include "tests/common/fresh_platform.h"
#include "tests/common/pointer_swipe.h"
#include "tests/common/recording_analytics.h"
#include "utilities/object_pool.h"

namespace Testing {

namespace fs = std::filesystem;

// Layouts in their stored form, with known solutions.
namespace Layouts {
// Player at (0, 1), a cube at (1, 1): R pushes it off the right edge.
inline const nlohmann::json PushRight = {{"fieldSize", {{"x", 3}, {"y", 3}}},
                                         {"serializedField", {1, 3, 1, 1, 2, 1, 1, 1, 1}}};
// Player at (0, 0), a cube at (1, 0): R again.
inline const nlohmann::json ShortPushRight = {{"fieldSize", {{"x", 3}, {"y", 2}}},
                                              {"serializedField", {3, 1, 2, 1, 1, 1}}};
// Player at (1, 0), a cube at (1, 1): D pushes it off the near edge.
inline const nlohmann::json PushDown = {{"fieldSize", {{"x", 2}, {"y", 2}}}, {"serializedField", {1, 1, 3, 2}}};
inline const nlohmann::json NoPlayer = {{"fieldSize", {{"x", 2}, {"y", 2}}}, {"serializedField", {1, 2, 1, 1}}};
inline const nlohmann::json NoCube = {{"fieldSize", {{"x", 2}, {"y", 2}}}, {"serializedField", {3, 1, 1, 1}}};
inline const nlohmann::json WrongLength = {{"fieldSize", {{"x", 2}, {"y", 2}}}, {"serializedField", {3, 2, 1}}};
}  // namespace Layouts

class GameTest : public ::testing::Test, private FreshPlatform {
protected:
    static constexpr float kFrame = 1.0f / 60;

    static fs::path ShippedContent() { return EDGEFALL_CONTENT_DIR; }

    void SetUp() override {
        Utilities::ObjectPool::ResetForTests();
        dir = fs::temp_directory_path() / ("edgefall-game-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        OpenStore();
    }
    void TearDown() override {
        game.reset();
        // The store lets its file go before the folder goes.
        Engine::Platform::Reset();
        fs::remove_all(dir);
    }

    // The store as a fresh start of the game reads it from its file.
    void OpenStore() { Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(StoreFile())); }
    fs::path StoreFile() const { return dir / "data" / "prefs.json"; }
    // What the store's file on disk says, without going through the running game's store.
    nlohmann::json StoreOnDisk() const {
        std::ifstream in(StoreFile());
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    // A copy of the shipped content to edit.
    fs::path CopyContent() {
        const fs::path copy = dir / "content";
        fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
        return copy;
    }
    static void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j;
        {
            std::ifstream in(file);
            j = nlohmann::json::parse(in);
        }
        edit(j);
        std::ofstream(file) << j.dump(2);
    }
    fs::path WriteLevels(const std::vector<nlohmann::json>& layouts) {
        const fs::path file = dir / "levels.json";
        std::ofstream(file) << nlohmann::json{{"levelSettings", layouts}}.dump();
        return file;
    }

    // Builds the game; fails the test when it cannot be built.
    Game::GameManager& Start(const fs::path& levels = {}, const fs::path& content = ShippedContent()) {
        std::string error;
        game = App::GameScene::Load(content, levels, error);
        if (!game) {
            ADD_FAILURE() << error;
            throw std::runtime_error(error);
        }
        return game->Manager();
    }
    Game::GameManager& Manager() const { return game->Manager(); }
    // Starts the game and runs until its first level is being played.
    void StartPlaying(const fs::path& levels = {}, const fs::path& content = ShippedContent()) {
        Start(levels, content);
        ASSERT_TRUE(RunUntil([this] { return Manager().IsPlaying(); }));
    }
    // Down and up on a point of the screen, a frame each.
    void Tap(Engine::Vec2 at) {
        game->Scene().Pointer().SetPointer(true, at);
        Frame();
        game->Scene().Pointer().SetPointer(false, at);
        Frame();
    }
    // Down and up on the centre of an interface element.
    void Tap(const Engine::Component& element) {
        Tap(element.GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    }

    void Frame() {
        swipe.Feed(game->Scene().Pointer());
        game->Tick(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A level is being played and its block stands still.
    bool AtRest() const {
        const Game::LevelController* level = Manager().Level();
        return level && !level->IsCompleted() && !level->MovementRules().IsMoving(level->PlayerBlock());
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Each letter a swipe once the block is at rest; returns when the last swipe's gesture ended.
    void Play(const std::string& letters) {
        for (const char letter : letters) {
            ASSERT_TRUE(RunUntil([this] { return AtRest(); })) << "the block never came to rest";
            swipe.Begin(*PointerSwipe::DirectionOf(letter));
            while (swipe.Active()) Frame();
        }
    }

    fs::path dir;
    RecordingAnalytics analytics;
    PointerSwipe swipe;
    std::unique_ptr<App::GameScene> game;
};

}  // namespace Testing
