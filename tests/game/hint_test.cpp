// Hints in the whole game, at a fixed frame delta: asked by the button, the key or the game's own
// call, they follow a shortest way to clear the level from wherever the run stands, point at undo
// or restart in a dead end, cap the level's stars until it is finished (kept in the save), and
// map the level one slice a frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/rect_transform.h"
#include "game/best_results.h"
#include "game/hint_keeper.h"
#include "game/play_comforts.h"
#include "rules/hint_planner.h"
#include "rules/solver.h"
#include "tests/common/comfort_boards.h"
#include "tests/common/game_test.h"
#include "tests/common/level_picture.h"
#include "ui/button.h"
#include "ui/play_controls.h"
#include "ui/swipe_arrow.h"

namespace Testing {
namespace {

using Advice = Game::Hint::Advice;

class HintTest : public GameTest {
protected:
    Game::PlayComforts& Comforts() const { return game->Comforts(); }
    UI::PlayControls& Controls() const { return *Comforts().playControls; }

    // Asks with the hint button once the block is at rest, and runs until the hint shows.
    Game::Hint AskHint() {
        EXPECT_TRUE(RunUntil([this] { return AtRest(); }));
        Tap(*Controls().hintButton);
        EXPECT_TRUE(RunUntil([this] { return Comforts().ShownHint().has_value(); })) << "no hint was given";
        return Comforts().ShownHint().value_or(Game::Hint{});
    }
    // Swipes the hints say until the level is complete; the swipes taken.
    int FollowHintsToTheEnd() {
        int swipes = 0;
        while (Manager().IsPlaying() && swipes < 100) {
            const Game::Hint hint = AskHint();
            if (hint.advice != Advice::Swipe) {
                ADD_FAILURE() << "level " << Manager().LevelNumber() << ": no swipe hinted";
                break;
            }
            // The board's arrow glides from the block the hinted way.
            Frame();
            const UI::SwipeArrow& arrow = *game->Hint().arrow;
            const Engine::Int2 grid = Rules::GridDirection(hint.swipe);
            EXPECT_TRUE(arrow.Showing());
            EXPECT_EQ(arrow.Direction(), Engine::Vec3(static_cast<float>(grid.x), 0, static_cast<float>(-grid.y)));
            Play(std::string(1, Rules::Letter(hint.swipe)));
            ++swipes;
            RunUntil([this] { return AtRest() || !Manager().IsPlaying(); });
        }
        return swipes;
    }
    int FewestSwipesFromHere() const {
        const Game::MoveHistory& history = *Comforts().History();
        const Rules::Solution solution = Rules::Solve(history.Board(), history.Current());
        EXPECT_EQ(solution.outcome, Rules::SolveOutcome::Solved);
        return static_cast<int>(solution.swipes.size());
    }
};

TEST_F(HintTest, FollowingTheHintsClearsShippedLevelsInTheFewestSwipesFromWhereverTheRunStands) {
    // From the start, and after a swipe of the player's own that may have led off the shortest way.
    struct Case {
        int32_t level;
        std::string ownSwipes;
    };
    const std::vector<Case> cases = {{1, ""},    {2, ""},   {4, "L"}, {7, ""},    {10, "U"},
                                     {30, "DR"}, {60, "L"}, {90, ""}, {125, "UL"}};
    size_t followed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after \"" + c.ownSwipes + "\"");
        game.reset();
        Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, c.level);
        StartPlaying();
        Play(c.ownSwipes);
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
        if (Comforts().Stuck()) continue;  // the own swipes led into a dead end: another test's case
        const int fewest = FewestSwipesFromHere();
        EXPECT_EQ(FollowHintsToTheEnd(), fewest);
        ASSERT_TRUE(Comforts().LastScore().has_value());
        EXPECT_EQ(Comforts().LastScore()->hints, fewest);
        ++followed;
    }
    EXPECT_GE(followed, cases.size() - 2) << "most own swipes keep the level solvable";
}

TEST_F(HintTest, InADeadEndTheHintPointsAtUndoOrWithNothingToUndoAtRestart) {
    StartPlaying(WriteLevels({Stored(kDeadEndAfterLeft), Stored(kUnreachable)}));
    EXPECT_EQ(AskHint(), (Game::Hint{Advice::Swipe, Rules::Swipe::Down}));
    EXPECT_EQ(Controls().hintButton->label->GetText(), "\u2193");
    EXPECT_TRUE(Controls().hintButton->Hinting());
    Play("L");
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    EXPECT_FALSE(Comforts().ShownHint()) << "a move takes the hint away";
    EXPECT_EQ(Controls().hintButton->label->GetText(), UI::PlayControls::HintLabel);
    EXPECT_FALSE(Controls().hintButton->Hinting());
    EXPECT_EQ(AskHint().advice, Advice::Undo);
    EXPECT_TRUE(Controls().undoButton->Hinting());

    Tap(*Controls().undoButton);
    EXPECT_FALSE(Controls().undoButton->Hinting());
    EXPECT_EQ(AskHint(), (Game::Hint{Advice::Swipe, Rules::Swipe::Down}));
    Play("DR");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    EXPECT_EQ(Comforts().HintsUsed(), 0) << "another level counts afresh";

    // A level that cannot be cleared even from its start: nothing to undo.
    EXPECT_EQ(AskHint().advice, Advice::Restart);
    EXPECT_TRUE(Controls().restartButton->Hinting());
    EXPECT_FALSE(Controls().undoButton->Hinting());
}

TEST_F(HintTest, HintsAreCountedOverRestartsNamedInTheResultAndCapTheStarsAtTwo) {
    const fs::path content = CopyContent();
    std::ofstream(content / "levels.json")
        << nlohmann::json{{"levelSettings", {Stored(kTwoCubes), Stored(kTwoCubes), Stored(kTwoCubes)}}}.dump();
    std::ofstream(content / "solutions.json") << R"({"solutions": [
        {"level": 1, "swipes": "RDL", "min_swipes": 3}, {"level": 2, "swipes": "RDL", "min_swipes": 3},
        {"level": 3, "swipes": "RDL", "min_swipes": 3}]})";
    StartPlaying({}, content);

    AskHint();
    Tap(*Controls().restartButton);
    AskHint();
    EXPECT_EQ(Comforts().HintsUsed(), 2) << "a restart keeps the count";
    Play("RDL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Comforts().LastScore()->Stars(), 2) << "at par, but helped";
    EXPECT_EQ(Controls().resultText->GetText(), "3 swipes \u00b7 par 3 \u00b7 2 hints");
    EXPECT_EQ(StoreOnDisk()["Stars.1"], 2);

    // Level 2 at par without help; then level 1's best stays two stars, level 2's shows three.
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    EXPECT_EQ(Comforts().HintsUsed(), 0);
    Play("RDL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Controls().resultText->GetText(), "3 swipes \u00b7 par 3");
    EXPECT_EQ(Game::BestResults::BestStars(1, 3), 2);
    EXPECT_EQ(Game::BestResults::BestStars(2, 3), 3);

    // A best result kept before stars were: its stars are not lost to a helped run.
    Engine::PrefsStore::Current().SetInt("Best.3", 3);
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 3 && Manager().IsPlaying(); }));
    EXPECT_EQ(Controls().bestText->GetText(), "best 3 \u2605\u2605\u2605");
    AskHint();
    Play("RDL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Game::BestResults::BestStars(3, 3), 3);
}

TEST_F(HintTest, AHintCapsTheStarsUntilTheLevelIsFinishedAcrossReplaysRestartsAndClosingTheGame) {
    const fs::path content = CopyContent();
    std::ofstream(content / "levels.json")
        << nlohmann::json{{"levelSettings", {Stored(kTwoCubes), Stored(kTwoCubes), Stored(kTwoCubes)}}}.dump();
    std::ofstream(content / "solutions.json") << R"({"solutions": [
        {"level": 1, "swipes": "RDL", "min_swipes": 3}, {"level": 2, "swipes": "RDL", "min_swipes": 3},
        {"level": 3, "swipes": "RDL", "min_swipes": 3}]})";
    const auto finish = [this] {
        Play("RDL");
        ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    };
    StartPlaying({}, content);
    finish();
    ASSERT_EQ(Manager().LevelNumber(), 2);
    AskHint();
    EXPECT_EQ(StoreOnDisk()["Hints.2"], 1) << "kept with the level's results at once";

    // Level 1 replayed at par in between: its own stars are three, and level 2 still counts its hint.
    ASSERT_TRUE(Manager().ReplayLevel(1));
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    EXPECT_EQ(Comforts().HintsUsed(), 0);
    finish();
    EXPECT_EQ(Comforts().LastScore()->Stars(), 3);
    ASSERT_EQ(Manager().LevelNumber(), 2);
    EXPECT_EQ(Comforts().HintsUsed(), 1);

    // Closed and opened again, then restarted: still one hint, and level 2 at par earns two stars.
    game.reset();
    OpenStore();
    StartPlaying({}, content);
    ASSERT_EQ(Manager().LevelNumber(), 2);
    EXPECT_EQ(Comforts().HintsUsed(), 1);
    Tap(*Controls().restartButton);
    EXPECT_EQ(Comforts().HintsUsed(), 1);
    finish();
    EXPECT_EQ(Comforts().LastScore()->Stars(), 2);
    EXPECT_EQ(Controls().resultText->GetText(), "3 swipes \u00b7 par 3 \u00b7 1 hint");
    EXPECT_EQ(StoreOnDisk()["Stars.2"], 2);
    EXPECT_FALSE(StoreOnDisk().contains("Hints.2")) << "finished: the next run earns its stars afresh";
    ASSERT_TRUE(Manager().ReplayLevel(2));
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    finish();
    EXPECT_EQ(Comforts().LastScore()->Stars(), 3);

    // A reset of the player's progress takes the hints of an unfinished level with it.
    ASSERT_EQ(Manager().LevelNumber(), 3);
    AskHint();
    EXPECT_EQ(StoreOnDisk()["Hints.3"], 1);
    Manager().ResetProgress();
    EXPECT_FALSE(StoreOnDisk().contains("Hints.3"));
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    EXPECT_EQ(Comforts().HintsUsed(), 0);
}

TEST_F(HintTest, TheLargestShippedLevelIsMappedOneSliceAFrame) {
    // The shipped level whose map takes the most slices, and how many.
    StartPlaying();
    const auto& settings = *Manager().gameSettingsAggregator;
    const bool cubesPush = settings.CubeSettings()->CanMoveAnotherPart();
    const auto& layouts = settings.LevelsSettings()->LevelSettings();
    int32_t largest = 0;
    int slices = 0;
    for (size_t index = 0; index < layouts.size(); ++index) {
        const Game::MoveHistory level(layouts[index], cubesPush);
        Rules::HintPlanner planner(level.Board(), level.Current(), Rules::SearchStateLimit(level.Board()));
        int needed = 1;
        while (!planner.Plan(Game::HintKeeper::PositionsPerFrame)) ++needed;
        if (needed > slices) {
            slices = needed;
            largest = static_cast<int32_t>(index) + 1;
        }
    }
    ASSERT_GT(slices, 3) << "a level that maps in a few slices shows nothing";

    game.reset();
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, largest);
    Start();
    ASSERT_TRUE(RunUntil([this] { return Manager().IsPlaying(); }));
    // The frame that started the level mapped the first slice; each frame after it maps one more.
    ASSERT_TRUE(Comforts().AskHint());
    int frames = 1;
    while (!Comforts().ShownHint() && frames < 10 * slices) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, slices) << "level " << largest;
    EXPECT_EQ(Comforts().ShownHint()->advice, Advice::Swipe);
}

}  // namespace
}  // namespace Testing
