// The game from start-up through level after level: when levels start, what analytics hear, when
// the saved level rises and reaches the disk, and how unbuildable levels are skipped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log_capture.h"
#include "engine/text.h"
#include "tests/common/game_test.h"
#include "ui/level_bar.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;

// Runs the whole game against a level list, a saved store and recorded analytics, and checks that
// the three stay in step. A level starts on the second frame after Start, finishing it saves the
// next number at once, and the completion sequence plays before the next level is built. The tests
// therefore tell apart the saved number, read with CurrentLevel or from disk, and the running one,
// read with LevelNumber. Broken levels and unusable saved numbers are followed through the log as
// well.
class GameFlowTest : public GameTest {
protected:
    std::string PrevLevelText() const { return Manager().uiManager->levelBar->prevLevelText->GetText(); }
    std::string NextLevelText() const { return Manager().uiManager->levelBar->nextLevelText->GetText(); }
};

TEST_F(GameFlowTest, AnEmptyStoreStartsLevelOneAFrameAfterStartUp) {
    Game::GameManager& manager = Start();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Engine::Application::KeepScreenAwake());
    // The list is matched whole and in order, so an extra or early call fails the test. The
    // session opens in Start, before a level exists.
    EXPECT_THAT(analytics.Calls(), ElementsAre("initialize", "session EDGEFALL0000DEVKEY00 on"));

    // The frames are stepped one by one to pin down the frame in which the level appears. Other
    // tests rely on this when they call Frames(2) and then read the level.
    Frame();
    EXPECT_EQ(manager.Level(), nullptr) << "nothing is built in the first frame after start";
    Frame();
    ASSERT_NE(manager.Level(), nullptr);
    EXPECT_EQ(manager.LevelNumber(), 1);
    EXPECT_THAT(analytics.Calls(), ElementsAre("initialize", "session EDGEFALL0000DEVKEY00 on",
                                               "progression start game", "start_level level=1"));
    // Despite its name, prevLevelText shows the level being played, and nextLevelText the one
    // after it.
    EXPECT_EQ(PrevLevelText(), "1");
    EXPECT_EQ(NextLevelText(), "2");
    EXPECT_FALSE(StoreOnDisk().contains("CurrentLevel")) << "starting a level saves nothing";
}

TEST_F(GameFlowTest, FinishingALevelSavesTheNextNumberToDiskBeforeTheSequenceEnds) {
    Game::GameManager& manager = Start(WriteLevels({Layouts::PushRight, Layouts::PushDown}));
    Play("R");
    // Level() is null until the second frame, so the condition tests it before asking IsCompleted.
    ASSERT_TRUE(RunUntil([&] { return manager.Level() && manager.Level()->IsCompleted(); }));
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 2) << "saved and durable as the last cube falls";
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 2);
    EXPECT_EQ(manager.LevelNumber(), 1) << "the completed level's sequence is still running";
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "complete_level level=1"));

    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 2; }));
    EXPECT_THAT(analytics.Events(),
                ElementsAre("start_level level=1", "complete_level level=1", "start_level level=2"));
    EXPECT_EQ(PrevLevelText(), "2");
    Play("D");
    // Level 3 starts although the list holds two layouts: level numbers run on past the end of the
    // list.
    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 3; }));
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "complete_level level=1", "start_level level=2",
                                                "complete_level level=2", "start_level level=3"));
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 3);
}

TEST_F(GameFlowTest, ClosingTheGameDuringTheSequenceStartsTheNextLevelNextTime) {
    const fs::path levels = WriteLevels({Layouts::PushRight, Layouts::PushDown});
    Game::GameManager& first = Start(levels);
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return first.Level() && first.Level()->IsCompleted(); }));
    Frames(10);
    // Gone without a word: no save from outside, the store is read again from its file.
    game.reset();
    // The reference to the first manager dangles from here on. Analytics are cleared so that the
    // events checked below belong to the second run alone.
    OpenStore();
    analytics.Clear();

    Game::GameManager& second = Start(levels);
    Frames(2);
    EXPECT_EQ(second.LevelNumber(), 2);
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=2"));
}

// Level 1 plays, levels 2 to 4 each fail in a different way, and level 5 is the next that can be
// built. One win must carry the game across all three, with one error logged for each.
TEST_F(GameFlowTest, UnbuildableLevelsAreLoggedAndSkippedToTheNextThatPlays) {
    Engine::LogCapture log;
    Game::GameManager& manager = Start(
        WriteLevels({Layouts::PushRight, Layouts::NoPlayer, Layouts::NoCube, Layouts::WrongLength, Layouts::PushDown}));
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 5; }));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Game Manager: level 2 is skipped. Level cannot be built: the layout cannot be played: "
                             "no cell holds the player start (code 3)"))
        << log.Entries().back().message;
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Game Manager: level 3 is skipped. Level cannot be built: the layout has no cube, so it "
                             "could never be completed"));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 3u);
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "complete_level level=1", "start_level level=5"))
        << "skipped levels are never reported as started";
    // Finishing level 1 saves 2; the skips then carry the saved number on to 5, so a later start
    // does not go through the broken levels again.
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 5);
    EXPECT_EQ(PrevLevelText(), "5");
}

TEST_F(GameFlowTest, ALevelThatCannotBeReadIsToldWhereItIsBrokenWhenItIsReachedAndTheOthersPlay) {
    // Level 13, the first of the second chapter, is malformed on line 14 of the file.
    const fs::path levels = dir / "levels.json";
    std::ofstream file(levels);
    file << "{\"levelSettings\": [\n";
    for (int k = 0; k < 12; ++k) file << "  " << Layouts::PushRight.dump() << ",\n";
    // A comma is missing between 1 and 3. Counted from 1 and with the two leading spaces, that 3
    // is the 60th character, which is the column expected below; changing the spacing here moves
    // it.
    file << R"(  {"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 1 3, 2]},)"
         << "\n  " << Layouts::PushDown.dump() << "\n]}\n";
    file.close();
    // Play begins one level before the broken one, so the first error count shows that loading the
    // list does not read level 13.
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 12);
    Engine::LogCapture log;
    Game::GameManager& manager = Start(levels);
    Frames(2);
    EXPECT_EQ(manager.LevelNumber(), 12);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0u) << "level 13 is not read before it is reached";
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 14; }));
    const std::string where =
        levels.string() + ": line 14, column 60: malformed JSON: expected ',' or ']' after an element, found '3'";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, where));
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Error,
                     "Game Manager: level 13 is skipped. Level cannot be built: the layout cannot be played: " + where))
        << log.Entries().back().message;
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 14);
}

// Level 7 lies past the two layouts, and level numbers have no end, so the search for a playable
// level must give up by itself. The saved number must not move with the failed tries.
TEST_F(GameFlowTest, WhenNoLayoutCanBeBuiltTheGameStopsAndKeepsThePlayersPlace) {
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 7);
    Engine::LogCapture log;
    Game::GameManager& manager = Start(WriteLevels({Layouts::NoPlayer, Layouts::NoCube}));
    Frames(2);
    EXPECT_TRUE(manager.Stopped());
    EXPECT_EQ(manager.Level(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Game Manager: no layout of the level list can be built; the game stops. The saved level "
                             "stays 7."));
    EXPECT_TRUE(analytics.Events().empty());
    const size_t logged = log.Entries().size();
    Frames(30);
    EXPECT_EQ(log.Entries().size(), logged) << "it stopped trying";
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 7);
}

TEST_F(GameFlowTest, ASavedLevelReadsInAnyWholeNumberForm) {
    for (const char* saved : {R"({"CurrentLevel": 5.0})", R"({"CurrentLevel": "5"})", R"({"CurrentLevel": 5e0})"}) {
        SCOPED_TRACE(saved);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before OpenStore reads it.
        std::ofstream(StoreFile(), std::ios::trunc) << saved;
        OpenStore();
        Engine::LogCapture log;
        Game::GameManager& manager = Start();
        Frames(2);
        EXPECT_EQ(manager.LevelNumber(), 5);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
    }
}

TEST_F(GameFlowTest, AnUnusableSavedNumberIsKeptAsideAndPlayRestartsAtLevelOne) {
    // Two places can refuse a saved value, each with its own warning: the game manager for values
    // that are no whole number from 1 up, and the store for null, an array or an integer too large
    // for 32 bits. 3000000000 is above 2147483647 and gets the store's warning, while 1e10,
    // written as a floating-point number, gets the manager's.
    const std::string fromManager =
        "Game Manager: the saved level number is not a whole number from 1 up; play goes on from level 1, and the "
        "saved value is kept as \"CurrentLevel.unusable\".";
    const std::string fromStore = StoreFile().string() + ": the saved \"CurrentLevel\" is ";
    const struct {
        const char* saved;
        // Refers to one of the two strings above, so these must outlive the table.
        const std::string& warning;  // the start of the one warning
    } cases[] = {{"0", fromManager},    {"-4", fromManager},       {"2.5", fromManager},
                 {"1e10", fromManager}, {"\"five\"", fromManager}, {"\"\"", fromManager},
                 {"null", fromStore},   {"[3]", fromStore},        {"3000000000", fromStore}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        std::ofstream(StoreFile(), std::ios::trunc) << R"({"CurrentLevel": )" << c.saved << "}";
        // Opened before the store, because some of the warnings come up while the store is read or
        // first asked.
        Engine::LogCapture log;
        OpenStore();
        Game::GameManager& manager = Start(WriteLevels({Layouts::PushRight, Layouts::PushDown}));
        Frames(2);
        EXPECT_EQ(manager.LevelNumber(), 1);
        // An ASSERT, since the next line reads the first log entry. That entry must be the warning
        // itself.
        ASSERT_EQ(log.Count(Engine::LogSeverity::Warning), 1u) << "kept aside once, not at every read";
        EXPECT_EQ(log.Entries()[0].message.rfind(c.warning, 0), 0u) << log.Entries()[0].message;
        Play("R");
        ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 2; }));
        EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 2);
        // Compared as JSON, so the type must survive too: a string stays a string and null stays
        // null. It is checked after a level was won, when CurrentLevel has been written again.
        EXPECT_EQ(StoreOnDisk()["CurrentLevel.unusable"], nlohmann::json::parse(c.saved)) << "never overwritten";
    }
}

TEST_F(GameFlowTest, DragsAreIgnoredDuringTheCompletionSequence) {
    Game::GameManager& manager = Start(WriteLevels({Layouts::PushRight, Layouts::PushDown}));
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return manager.Level() && manager.Level()->IsCompleted(); }));
    const Engine::Int2 cell = manager.Level()->PlayerBlock().PositionOnGrid();
    // Left leads back from the move that solved the level, so a drag that was taken would show as
    // a changed cell. The drag begins after completion and is held through the frames below.
    swipe.Begin(*PointerSwipe::DirectionOf('L'));
    Frames(20);
    ASSERT_NE(manager.Level(), nullptr);
    EXPECT_EQ(manager.Level()->PlayerBlock().PositionOnGrid(), cell);
}

}  // namespace
}  // namespace Testing
