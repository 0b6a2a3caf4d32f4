/*
 * Starts play-tests of small pictured layouts and follows them through the running game: start,
 * ticks, one key, completion, teardown. SetUp installs an in-memory prefs store whose current
 * level is 5, which differs from the level 1 a play-test must begin with, so the checks can tell
 * whose progress the game read. A refused start is recognised by its error text and by the 5 still
 * being in the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/prefs_store.h"
#include "engine/screen.h"
#include "game/game_manager.h"
#include "tests/tools/editor/editor_test_files.h"
#include "tools/editor/editor_play_test.h"

namespace {

class EditorPlayTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Reset();
        // Progress as a player would have it; a play-test must neither read nor change it.
        auto store = std::make_unique<Engine::MemoryPrefsStore>();
        store->SetInt(Game::GameManager::CurrentLevelKey, 5);
        Engine::PrefsStore::SetCurrent(std::move(store));
    }
    void TearDown() override { Engine::PrefsStore::SetCurrent(nullptr); }

    static Settings::Levels::LevelSetting Layout(const std::vector<std::string>& picture) {
        // Returned by value, so the setting outlives the temporary level list it is taken from.
        return Testing::LevelsFromPictures({picture}).LevelSettings()[0];
    }
};

TEST_F(EditorPlayTestTest, PlaysTheEditedLayoutFromLevelOneInItsOwnStore) {
    std::string error;
    const auto layout = Layout({"P.c", "..."});
    auto test = Tools::EditorPlayTest::Start(EDGEFALL_CONTENT_DIR, layout, error);
    ASSERT_TRUE(test) << error;
    test->Tick(1.0f / 60);
    test->Tick(1.0f / 60);
    EXPECT_EQ(test->Game().Manager().LevelNumber(), 1);
    ASSERT_NE(test->Game().Manager().Layout(), nullptr);
    EXPECT_EQ(test->Game().Manager().Layout()->SerializedField(), layout.SerializedField());

    test->HandleKey(Tools::EditorKey::Right);  // pushes the cube off the right edge
    // Ticks until the completion is counted, but for at most 600 frames (10 s of game time), so a
    // level that never completes fails the check below and does not hang the run.
    for (int frame = 0; frame < 600 && test->LevelsCompleted() == 0; ++frame) test->Tick(1.0f / 60);
    EXPECT_EQ(test->LevelsCompleted(), 1);

    test.reset();
    EXPECT_FALSE(Engine::PrefsStore::Current().HasKey(Game::GameManager::CurrentLevelKey))
        << "nothing of the play-test stays behind";
}

TEST_F(EditorPlayTestTest, ALayoutTheGameCannotPlayIsNotStarted) {
    std::string error;
    EXPECT_FALSE(Tools::EditorPlayTest::Start(EDGEFALL_CONTENT_DIR, Layout({"..c", "..."}), error));
    EXPECT_EQ(error, "the level cannot be played: no cell holds the player start (code 3)");

    // This layout does have a start, so the content folder is the reason left for refusing it.
    EXPECT_FALSE(Tools::EditorPlayTest::Start("/no/such/content", Layout({"P.c", "..."}), error));
    EXPECT_NE(error.find("/no/such/content"), std::string::npos) << error;
    EXPECT_EQ(Engine::PrefsStore::Current().GetInt(Game::GameManager::CurrentLevelKey), 5)
        << "a play-test that never started leaves the store alone";
}

}  // namespace
