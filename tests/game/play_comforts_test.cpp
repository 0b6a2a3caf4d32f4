// The player's comforts in the whole game, driven through the real input path: swipes and taps
// on the interface's buttons are pointer samples, one frame each. Restart and undo, what
// analytics and the store hear of them, the dead-end hint, par, stars and best results, the
// settings panel and what it keeps across a fresh start of the store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/log_capture.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "game/comfort_settings.h"
#include "game/play_comforts.h"
#include "game/sound_setting.h"
#include "tests/common/comfort_boards.h"
#include "tests/common/game_test.h"
#include "tests/common/level_picture.h"
#include "tests/common/recording_audio.h"
#include "ui/button.h"
#include "ui/level_bar.h"
#include "ui/play_controls.h"
#include "ui/settings_panel.h"
#include "utilities/particles_container.h"

namespace Testing {
namespace {

using Engine::Int2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A device that can vibrate, for the life of the object; it records what it is asked for.
class RecordingHaptics {
public:
    // The backend is set for the whole engine and its lambda captures this object, so a test must
    // keep the recorder alive for as long as the game may vibrate.
    RecordingHaptics() {
        Engine::Haptics::SetBackend([this](int32_t ms) { vibrations.push_back(ms); });
    }
    // An empty backend takes away the lambda before the vector it writes to is gone. It also
    // leaves the next test with a device that cannot vibrate.
    ~RecordingHaptics() { Engine::Haptics::SetBackend({}); }
    // A copy would share the one engine-wide backend: its vector would stay empty, and its
    // destructor would unset the backend while the first recorder was still in use.
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    std::vector<int32_t> vibrations;
};

// Tests start a game on a small level list, play swipes written as letters (R, D, L, U) and tap
// the interface's buttons, then compare the board, the controls, the analytics calls and the
// store's file. Cells are (column, row) with rows counted down the screen, so a D takes the block
// from (3, 0) to (3, 2). The accessors look everything up through the current game, so they work
// only after StartPlaying and until game.reset(), and follow a new game by themselves.
class PlayComfortsTest : public GameTest {
protected:
    Game::PlayComforts& Comforts() const { return game->Comforts(); }
    UI::PlayControls& Controls() const { return *Comforts().playControls; }
    UI::SettingsPanel& Panel() const { return *Comforts().settingsPanel; }
    // Dereferences without a check. While waiting for a completion the tests therefore ask
    // Manager().Level() for null first instead of calling this.
    Game::LevelController& Level() const { return *Manager().Level(); }

    // A fatal assertion returns only from the function it stands in. If the board never comes to
    // rest, the failure is recorded here but the calling test runs on.
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    }

    Int2 PlayerCell() const { return Level().PlayerBlock().PositionOnGrid(); }
    // Read from the level's own position, where a dropped cube is already missing. ActiveCubes()
    // looks at the scene objects instead, so the two can differ while a cube falls.
    std::vector<Int2> CubeCells() const { return Level().Position().cubes; }
    // Cubes in the scene: on the board, or still falling.
    int ActiveCubes() const {
        const auto& cubes = Level().Cubes();
        return static_cast<int>(std::count_if(cubes.begin(), cubes.end(), [](const Game::Cube::CubeEntity* cube) {
            return cube->GetSceneObject().ActiveSelf();
        }));
    }
    // The segment of the level being played. The tests let 30 frames pass after an undo or a
    // restart before they read it.
    float BarFillTarget() const { return Manager().uiManager->levelBar->CurrentSegment()->FillAmount(); }
    // What the game manager tells observers of the completion from now on.
    void ListenToCompletions() {
        // The subscription belongs to the present game's manager, so call this after StartPlaying,
        // and again if the test builds another game. Values are added in the order heard, which
        // lets a test check both how many changes there were and their sequence.
        Manager().CompletionUpdated().Subscribe([this](float c) { completions.push_back(c); });
    }

    // A content folder whose level list and solutions this test writes.
    fs::path ContentWith(const std::vector<nlohmann::json>& levels, const std::string& solutions) {
        // The test changes a copy, so the shipped content stays as it is for the other tests.
        const fs::path content = CopyContent();
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before a game reads it. The double braces make a JSON object with the
        // one key "levelSettings", not an array.
        std::ofstream(content / "levels.json") << nlohmann::json{{"levelSettings", levels}}.dump();
        if (solutions.empty()) {
            // The copied content brings the shipped solutions along. Leaving that file in place
            // would pair it with a level list it does not describe, so an empty string has to
            // delete it.
            fs::remove(content / "solutions.json");
        } else {
            std::ofstream(content / "solutions.json") << solutions;
        }
        return content;
    }

    std::vector<float> completions;
};

TEST_F(PlayComfortsTest, RestartBuildsTheLevelAgainAsAFreshRunAndTellsAnalyticsRestartNotStart) {
    StartPlaying(WriteLevels({Stored(kTwoCubes), Layouts::PushRight}));
    // The block starts at (0, 0) with cubes at (2, 0) and (2, 2). R slides it to (3, 0) and drops
    // the first cube, which leaves one cube and one swipe for the restart to wipe out.
    Play("R");
    Settle();
    ASSERT_EQ(Level().CurrentCubesCount(), 1);
    ASSERT_EQ(Comforts().SwipesUsed(), 1);

    Tap(*Controls().restartButton);
    EXPECT_EQ(PlayerCell(), Int2(0, 0));
    EXPECT_THAT(CubeCells(), ElementsAre(Int2(2, 0), Int2(2, 2)));
    EXPECT_EQ(Level().InitialCubesCount(), 2);
    EXPECT_EQ(Level().Completion(), 0);
    EXPECT_EQ(Comforts().SwipesUsed(), 0);
    Frames(30);
    EXPECT_EQ(BarFillTarget(), 0) << "the bar's fill goes back to an empty level";
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "restart_level level=1"));
    // Counted over the raw calls, because Events() alone would not show a second progression start
    // sent along with the restart.
    EXPECT_EQ(std::count(analytics.Calls().begin(), analytics.Calls().end(), "progression start game"), 1)
        << "the progression funnel hears one start";
    EXPECT_FALSE(StoreOnDisk().contains("CurrentLevel")) << "a restart saves nothing";

    // The restarted run completes and chains on as any other.
    Play("RDL");
    // RDL is the whole solution: R drops the cube at (2, 0), D goes down the empty last column,
    // and L drops the cube at (2, 2). It works only if the restart put both the block and the
    // first cube back.
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2; }));
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "restart_level level=1",
                                                "complete_level level=1", "start_level level=2"));
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 2);
}

TEST_F(PlayComfortsTest, UndoGoesBackOneSwipeAtATimeAndAFallenCubeComesBack) {
    StartPlaying(WriteLevels({Stored(kTwoCubes)}));
    // Subscribed before the first swipe, so the list holds the changes of the whole run, from the
    // first fall to the completion.
    ListenToCompletions();
    EXPECT_FALSE(Controls().undoButton->Interactable()) << "nothing to undo yet";
    Play("R");
    Settle();
    Play("D");
    Settle();
    ASSERT_EQ(PlayerCell(), Int2(3, 2));
    // One of two cubes is down, and D added nothing: 1 / 2 = 0.5.
    ASSERT_EQ(Level().Completion(), 0.5f);
    Frames(40);  // the fall has ended: the cube is back in the pool
    ASSERT_EQ(ActiveCubes(), 1);
    EXPECT_TRUE(Controls().undoButton->Interactable());

    Tap(*Controls().undoButton);
    EXPECT_EQ(PlayerCell(), Int2(3, 0));
    EXPECT_THAT(CubeCells(), ElementsAre(Int2(2, 2)));
    // The first undo takes back D, which dropped no cube. The position it returns to has a single
    // cube left; measured against that one alone the completion would read 0, not 0.5.
    EXPECT_EQ(Level().Completion(), 0.5f) << "counted against the run's two cubes";
    EXPECT_EQ(Comforts().SwipesUsed(), 1);

    Tap(*Controls().undoButton);
    EXPECT_EQ(PlayerCell(), Int2(0, 0));
    EXPECT_THAT(CubeCells(), ElementsAre(Int2(2, 0), Int2(2, 2)));
    EXPECT_EQ(ActiveCubes(), 2) << "the fallen cube stands on its cell again";
    EXPECT_EQ(Level().Completion(), 0);
    EXPECT_EQ(Comforts().SwipesUsed(), 0);
    EXPECT_FALSE(Controls().undoButton->Interactable());
    Frames(30);
    EXPECT_EQ(BarFillTarget(), 0) << "the level bar follows the completion back";
    EXPECT_THAT(completions, ElementsAre(0.5f, 0.0f)) << "heard once per change, not for the undo that kept it";

    // A tap on a button that is not interactable has to change nothing. The exact list of
    // completions checked at the end also shows that no further change was announced.
    Tap(*Controls().undoButton);
    EXPECT_EQ(PlayerCell(), Int2(0, 0)) << "nothing is left to undo";

    // The level built at the earlier position plays on and completes against its own count.
    Play("RDL");
    // Completing after two undos needs both cubes counted again: R gives 0.5 and L gives 1.0,
    // which are the last two values expected below.
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_THAT(completions, ElementsAre(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "complete_level level=1"));
}

TEST_F(PlayComfortsTest, UndoIsNotOfferedWhileTheBlockMovesNorDuringTheCompletionSequence) {
    StartPlaying(WriteLevels({Stored({"P......c", "........"}), Stored(kTwoCubes)}));
    // D comes first for two reasons. It leaves a swipe to undo, so a disabled button later on can
    // only be due to the movement, and it puts the block on the empty lower row, where R meets no
    // cube.
    Play("D");
    Settle();
    // R slides the block across the whole width, which takes many frames.
    swipe.Begin(*PointerSwipe::DirectionOf('R'));
    while (swipe.Active()) Frame();
    // The loop ends with the last pointer sample, not with the move, so the block is caught in
    // mid-slide. Without this assertion the two checks below could pass on a block that had never
    // started.
    ASSERT_TRUE(Level().MovementRules().IsMoving(Level().PlayerBlock()));
    EXPECT_FALSE(Controls().undoButton->Interactable());
    // Called directly as well, because the refusal must hold in Undo() itself and not just in the
    // state of its button.
    EXPECT_FALSE(Comforts().Undo());
    Settle();
    EXPECT_EQ(PlayerCell(), Int2(7, 1));

    Play("U");  // drops the only cube: the level is complete
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    Frame();
    EXPECT_FALSE(Controls().undoButton->Interactable());
    EXPECT_FALSE(Controls().restartButton->Interactable());
    // Both taps land in the middle of the completion sequence. Had the restart worked,
    // "restart_level" would appear in the events below, and had the undo worked, level 2 would not
    // follow.
    Tap(*Controls().undoButton);
    Tap(*Controls().restartButton);
    EXPECT_EQ(Manager().LevelNumber(), 1);
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2; }));
    EXPECT_THAT(analytics.Events(),
                ElementsAre("start_level level=1", "complete_level level=1", "start_level level=2"));
}

// The restart button pulses and a sign on the board says that the level cannot be finished any
// more; an undo or a restart takes both away.
TEST_F(PlayComfortsTest, TheRestartButtonHintsOnceTheLevelCanNoLongerBeCompleted) {
    // The first layout can be completed with DR but not after L, and a U before that does no harm.
    // The second cannot be completed from any position, which separates "stuck" from "worth
    // restarting".
    StartPlaying(WriteLevels({Stored(kDeadEndAfterLeft), Stored(kUnreachable)}));
    // Asks for the whole hierarchy, so a sign under a hidden parent counts as not shown.
    const auto signShown = [this] { return Controls().deadEndSign->GetSceneObject().ActiveInHierarchy(); };
    EXPECT_FALSE(Comforts().Stuck());
    Play("U");  // a wasted swipe, but the level can still be completed
    Settle();
    Frame();
    EXPECT_FALSE(Comforts().Stuck());
    EXPECT_FALSE(Controls().restartButton->Hinting());
    EXPECT_FALSE(signShown());

    Play("L");
    Settle();
    Frame();
    EXPECT_TRUE(Comforts().Stuck());
    EXPECT_TRUE(Controls().restartButton->Hinting());
    EXPECT_TRUE(signShown());
    // One sample of the scale is enough to compare with: a button that stands still would have the
    // same value 20 frames later.
    const float before = Controls().restartButton->GetTransform().LocalScale().x;
    Frames(20);
    EXPECT_NE(Controls().restartButton->GetTransform().LocalScale().x, before) << "it pulses";

    Tap(*Controls().undoButton);
    // Checked without another frame: the undo itself has to bring the hint up to date, not a later
    // update.
    EXPECT_FALSE(Comforts().Stuck()) << "one swipe back the level can be completed again";
    EXPECT_FALSE(Controls().restartButton->Hinting());
    EXPECT_FALSE(signShown());
    // The pulse must not leave the button at whatever size it had when it stopped, hence the exact
    // 1.
    EXPECT_EQ(Controls().restartButton->GetTransform().LocalScale().x, 1);
    Play("L");
    Settle();
    Frame();
    ASSERT_TRUE(Controls().restartButton->Hinting());
    ASSERT_TRUE(signShown());
    Tap(*Controls().restartButton);
    EXPECT_FALSE(Controls().restartButton->Hinting());
    EXPECT_FALSE(signShown());
    // DR completes the level only from its starting position, so reaching level 2 also proves that
    // the restart undid the L.
    Play("DR");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));

    // A layout that cannot be completed even from its start: restarting would not help.
    Play("R");
    // A swipe is made first, since the hint in level 1 also appeared only after a swipe had come
    // to rest.
    Settle();
    Frame();
    EXPECT_FALSE(Controls().restartButton->Hinting());
    EXPECT_FALSE(signShown());
}

TEST_F(PlayComfortsTest, TheResultIsScoredAgainstParAndTheBestResultIsKept) {
    const std::string solutions = R"({"solutions": [
        {"level": 1, "swipes": "RDL", "min_swipes": 3},
        {"level": 2, "swipes": "DR", "min_swipes": 2}]})";
    // Stored before the game starts, so that level 2 opens with an earlier result. With a par of 2
    // this best of 2 is worth three stars.
    Engine::PrefsStore::Current().SetInt("Best.2", 2);
    // The list is left empty so that the game reads the levels from the content folder. Solutions
    // apply only to that list, and a separate one would have no par.
    StartPlaying({}, ContentWith({Stored(kTwoCubes), Stored(kDeadEndAfterLeft), Stored(kTwoCubes)}, solutions));
    EXPECT_EQ(Comforts().Par(), 3);
    EXPECT_FALSE(Controls().bestText->GetSceneObject().ActiveSelf()) << "no best result yet";

    // A swipe taken back does not count.
    Play("D");
    Settle();
    Tap(*Controls().undoButton);
    Play("RDL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    ASSERT_TRUE(Comforts().LastScore().has_value());
    // Four swipes were made, D and then RDL, but the undo took the D off the count. Counting it
    // would give 4 against a par of 3 and lose a star.
    EXPECT_EQ(Comforts().LastScore()->swipes, 3);
    EXPECT_EQ(Comforts().LastScore()->Stars(), 3);
    EXPECT_EQ(Controls().resultText->GetText(), "3 swipes \u00b7 par 3");
    EXPECT_EQ(Controls().resultText->Color(), Controls().resultColor) << "at par";
    EXPECT_TRUE(Controls().resultText->GetSceneObject().ActiveInHierarchy()) << "shown with the completion text";
    EXPECT_EQ(Controls().starRow->Earned(), 3);
    EXPECT_TRUE(Controls().starRow->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(StoreOnDisk()["Best.1"], 3) << "durable with the saved level";

    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    EXPECT_EQ(Controls().bestText->GetText(), "best 2 \u2605\u2605\u2605");
    // U goes nowhere useful but still counts, so DR is finished with 3 swipes against a par of 2:
    // two stars and the other colour.
    Play("UDR");  // one over par
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Controls().resultText->GetText(), "3 swipes \u00b7 par 2");
    EXPECT_EQ(Controls().resultText->Color(), Controls().overParResultColor) << "past par, as the stakes were";
    // If both colours were the same, the two colour checks in this test would prove nothing.
    EXPECT_NE(Controls().overParResultColor, Controls().resultColor);
    EXPECT_EQ(Controls().starRow->Earned(), 2);
    EXPECT_EQ(StoreOnDisk()["Best.2"], 2) << "a worse result leaves the best alone";

    // Level 3 has no solution on record: no par, no stars.
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 3 && Manager().IsPlaying(); }));
    EXPECT_EQ(Comforts().Par(), std::nullopt);
    // Another way round the same board as level 1: D and R drop the cube at (2, 2), then U and L
    // drop the one at (2, 0).
    Play("DRUL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Controls().resultText->GetText(), "4 swipes");
    EXPECT_FALSE(Controls().starRow->GetSceneObject().ActiveSelf());
    // A best result needs no par: the count is kept even when there are no stars to give.
    EXPECT_EQ(StoreOnDisk()["Best.3"], 4);
}

// While a level is played its swipes so far and its par stand under the bar: an undone swipe
// no longer counts, past par the backing turns (three stars are out of reach), the completion
// hides them, and a level without a par counts swipes alone.
TEST_F(PlayComfortsTest, TheStakesShowTheSwipesSoFarAgainstParWhileALevelIsPlayed) {
    // Only level 1 is given a solution, so level 2 shows the text without a par.
    StartPlaying({}, ContentWith({Stored(kTwoCubes), Stored(kTwoCubes)},
                                 R"({"solutions": [{"level": 1, "swipes": "RDL", "min_swipes": 3}]})"));
    const Engine::Text& stakes = *Controls().stakesText;
    const Engine::Image& backing = *Controls().stakesBacking;
    // Gives text and visibility as one value, so a single comparison fails both for a wrong count
    // and for text that is hidden when it should be seen.
    auto shown = [&] { return stakes.GetSceneObject().ActiveInHierarchy() ? stakes.GetText() : "(hidden)"; };
    EXPECT_EQ(shown(), "0 \u00b7 par 3");
    EXPECT_EQ(backing.Color(), Controls().stakesColor);

    // D and U run along the first column, where no cube stands. They raise the count without
    // changing the cubes, so the test can go past par and still finish the level.
    Play("D");
    Settle();
    Play("U");
    Settle();
    EXPECT_EQ(shown(), "2 \u00b7 par 3");
    Tap(*Controls().undoButton);
    EXPECT_EQ(shown(), "1 \u00b7 par 3") << "an undone swipe no longer counts";
    Play("U");
    Settle();
    Play("D");
    Settle();
    EXPECT_EQ(shown(), "3 \u00b7 par 3");
    EXPECT_EQ(backing.Color(), Controls().stakesColor) << "at par three stars are still there";
    Play("U");
    Settle();
    EXPECT_EQ(shown(), "4 \u00b7 par 3");
    EXPECT_EQ(backing.Color(), Controls().overParColor) << "past par";
    EXPECT_NE(Controls().overParColor, Controls().stakesColor);

    // After the fourth counted swipe the block is back at (0, 0) with both cubes standing, so the
    // usual solution still completes the level, now with 7 swipes.
    Play("RDL");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(shown(), "(hidden)") << "the completion's card tells the result";
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    EXPECT_EQ(shown(), "0 swipes");
    EXPECT_EQ(backing.Color(), Controls().stakesColor);
    Play("R");
    Settle();
    Tap(*Controls().restartButton);
    EXPECT_EQ(shown(), "0 swipes") << "a restart starts again from 0";
}

TEST_F(PlayComfortsTest, ABrokenOrMissingSolutionsFileMeansNoParAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        std::string solutions;  // empty: no file
        const char* message;    // part of the logged message; empty: nothing logged
    };
    // The one level is completed by R alone. "RD" is refused because the level is already clear
    // after its first swipe, and "R" with a count of 2 because the two disagree.
    const std::vector<Case> cases = {
        {"missing", "", ""},
        {"malformed", "{\"solutions\": [", "solutions.json"},
        {"not a list", R"({"solutions": 3})", "expected an object with a \"solutions\" array"},
        {"no list", R"({"solution": []})", "expected an object with a \"solutions\" array"},
        {"swipes that do not clear it", R"({"solutions": [{"level": 1, "swipes": "RD", "min_swipes": 2}]})",
         "/solutions/0: the swipes do not clear level 1: the level is cleared after 1 of the swipes"},
        {"a count that is not the swipes'", R"({"solutions": [{"level": 1, "swipes": "R", "min_swipes": 2}]})",
         "\"min_swipes\" is 2, but there are 1 swipes"},
        {"a level not in the list", R"({"solutions": [{"level": 9, "swipes": "R", "min_swipes": 1}]})",
         "level 9 is not in the level list of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, started before the game loads its content, so that a
        // message from an earlier case cannot be counted here.
        Engine::LogCapture log;
        const fs::path content = ContentWith({Layouts::PushRight}, c.solutions);
        StartPlaying({}, content);
        EXPECT_EQ(Comforts().Par(), std::nullopt);
        std::vector<std::string> aboutSolutions;
        for (const auto& entry : log.Entries()) {
            // Other parts of the game may log too. Only messages that name the solutions file are
            // counted, and a broken file must produce exactly one.
            if (entry.message.find("solutions.json") != std::string::npos) aboutSolutions.push_back(entry.message);
        }
        if (*c.message) {
            ASSERT_EQ(aboutSolutions.size(), 1u);
            EXPECT_THAT(aboutSolutions.front(), HasSubstr(c.message));
        } else {
            EXPECT_TRUE(aboutSolutions.empty());
        }
        Play("R");
        ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
        EXPECT_EQ(Controls().resultText->GetText(), "1 swipe");
        // The game is destroyed before its content folder is deleted, so nothing is still running
        // from files that disappear.
        game.reset();
        fs::remove_all(content);
    }
}

TEST_F(PlayComfortsTest, ALevelListFromElsewhereHasNoPar) {
    StartPlaying(WriteLevels({Layouts::PushRight}));
    EXPECT_EQ(Comforts().Par(), std::nullopt) << "the content's solutions describe its own levels";
    // The shipped list and its solutions agree.
    game.reset();
    StartPlaying();
    EXPECT_EQ(Comforts().Par(), 1);
}

TEST_F(PlayComfortsTest, SettingsPersistAcrossAFreshStartOfTheStore) {
    // Both recorders are in place before the game is built, so the panel finds a device that can
    // vibrate when it opens.
    Testing::RecordingAudio audio;
    RecordingHaptics haptics;
    StartPlaying(WriteLevels({Stored(kTwoCubes)}));

    Tap(*Controls().settingsButton);
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_TRUE(Panel().vibrationButton->GetSceneObject().ActiveSelf()) << "the device can vibrate";
    Tap(*Panel().soundButton);
    Tap(*Panel().motionButton);
    Tap(*Panel().vibrationButton);
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_TRUE(audio.BackendMuted());
    EXPECT_TRUE(Manager().uiManager->ReducedMotion());
    EXPECT_EQ(Panel().soundButton->label->GetText(), "Sound: off");
    EXPECT_EQ(Panel().motionButton->label->GetText(), "Reduced motion: on");
    EXPECT_EQ(Panel().vibrationButton->label->GetText(), "Vibration: off");
    // The keys do not all point the same way: turning sound off stores 1 under "SoundMuted", while
    // turning vibration off stores 0 under "Vibration".
    const nlohmann::json disk = StoreOnDisk();
    EXPECT_EQ(disk["SoundMuted"], 1);
    EXPECT_EQ(disk["ReducedMotion"], 1);
    EXPECT_EQ(disk["Vibration"], 0);
    Tap(*Panel().closeButton);
    EXPECT_FALSE(Panel().IsOpen());

    Play("R");
    Settle();
    EXPECT_TRUE(haptics.vibrations.empty()) << "vibration is off";

    // A fresh start reads them back from the file.
    game.reset();
    OpenStore();
    // The sound setting is loaded by a call of its own, made once the store is open again, since
    // it reads from the store.
    Game::SoundSetting::Load();
    StartPlaying(WriteLevels({Stored(kTwoCubes)}));
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_TRUE(Manager().uiManager->ReducedMotion());
    Tap(*Controls().settingsButton);
    EXPECT_EQ(Panel().Shown().soundOn, false);
    EXPECT_EQ(Panel().Shown().reducedMotion, true);
    EXPECT_EQ(Panel().Shown().vibrationOn, false);
    // Switched back on in the new game. The recorder has heard nothing so far, so the single entry
    // expected below stands for the one cube that R drops.
    Tap(*Panel().vibrationButton);
    Tap(*Panel().closeButton);
    Play("R");
    Settle();
    EXPECT_THAT(haptics.vibrations, ElementsAre(Game::PlayComforts::FallVibrationMilliseconds)) << "one fall, one buzz";

    // Without a way to vibrate the switch is not offered.
    Engine::Haptics::SetBackend({});
    Tap(*Controls().settingsButton);
    EXPECT_FALSE(Panel().vibrationButton->GetSceneObject().ActiveSelf());
    Tap(*Panel().closeButton);
}

TEST_F(PlayComfortsTest, WhileTheSettingsAreOpenSwipesDoNotMoveTheBlock) {
    StartPlaying(WriteLevels({Stored(kTwoCubes)}));
    Tap(*Controls().settingsButton);
    ASSERT_TRUE(Panel().IsOpen());
    swipe.Begin(*PointerSwipe::DirectionOf('R'));
    while (swipe.Active()) Frame();
    // Time for a swipe that got through by mistake to carry the block away from (0, 0) before its
    // cell is read.
    Frames(20);
    EXPECT_EQ(PlayerCell(), Int2(0, 0));
    EXPECT_FALSE(Comforts().Restart()) << "nor do the controls under the panel work";

    Tap(*Panel().closeButton);
    Play("R");
    Settle();
    EXPECT_EQ(PlayerCell(), Int2(3, 0)) << "closed, the board answers again";
}

TEST_F(PlayComfortsTest, ResettingProgressAsksFirstAndKeepsTheSettings) {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // These values are set in the store but not saved, so the file has none of them yet. That is
    // why the file shows below whether the cancelled reset saved anything.
    store.SetInt("CurrentLevel", 2);
    store.SetInt("Best.1", 4);
    store.SetInt("ReducedMotion", 1);
    StartPlaying(WriteLevels({Stored(kTwoCubes), Stored(kTwoCubes), Stored(kTwoCubes)}));
    ASSERT_EQ(Manager().LevelNumber(), 2);
    // Drops the start of level 2, so the events checked at the end are those of the reset alone.
    analytics.Clear();

    Tap(*Controls().settingsButton);
    Tap(*Panel().resetButton);
    EXPECT_TRUE(Panel().AskingToConfirm());
    EXPECT_TRUE(Panel().confirmResetButton->GetSceneObject().ActiveSelf());
    Tap(*Panel().cancelResetButton);
    EXPECT_FALSE(Panel().AskingToConfirm());
    EXPECT_FALSE(StoreOnDisk().contains("CurrentLevel")) << "nothing was saved or deleted";
    // Complements the look at the file: the stored value in memory must have survived the
    // cancelled reset as well.
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 2);

    Tap(*Panel().resetButton);
    Tap(*Panel().confirmResetButton);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Manager().LevelNumber(), 1);
    EXPECT_TRUE(Manager().IsPlaying());
    const nlohmann::json disk = StoreOnDisk();
    EXPECT_FALSE(disk.contains("CurrentLevel"));
    EXPECT_FALSE(disk.contains("Best.1"));
    // This value was never saved by the test, so finding it in the file also shows that the reset
    // wrote the store out.
    EXPECT_EQ(disk["ReducedMotion"], 1) << "settings are not progress";
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1"));
    Play("R");
    Settle();
    EXPECT_EQ(PlayerCell(), Int2(3, 0)) << "the board answers after the panel closed";
}

TEST_F(PlayComfortsTest, AResetDuringTheCompletionSequenceLetsItsEndStartLevelOne) {
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 2);
    // With three levels in the list there is a level 3 to go to. A sequence that ignored the reset
    // would start it, and the check for level 1 would fail.
    StartPlaying(WriteLevels({Layouts::PushRight, Layouts::PushRight, Layouts::PushRight}));
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
    Tap(*Controls().settingsButton);
    Tap(*Panel().resetButton);
    Tap(*Panel().confirmResetButton);
    EXPECT_EQ(Manager().LevelNumber(), 2) << "the sequence plays on";
    ASSERT_TRUE(RunUntil([this] { return Manager().IsPlaying(); }));
    EXPECT_EQ(Manager().LevelNumber(), 1);
    // The completion of level 2 is still reported, once, and the reset adds no start of its own:
    // level 1 starts a single time, when the sequence ends.
    EXPECT_THAT(analytics.Events(),
                ElementsAre("start_level level=2", "complete_level level=2", "start_level level=1"));
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }))
        << "the board answers again";
}

TEST_F(PlayComfortsTest, ReducedMotionShortensTheCompletionSequenceAndDropsTheParticles) {
    const auto framesToNextLevel = [this](bool reduced) {
        Engine::PrefsStore::Current().SetInt(Game::ComfortSettings::ReducedMotionKey, reduced ? 1 : 0);
        // The first run ends by saving level 2. Without this the second run would open on level 2,
        // the counting loop would stop at once, and its result would be 0 frames.
        Engine::PrefsStore::Current().DeleteKey(Game::GameManager::CurrentLevelKey);
        StartPlaying(WriteLevels({Layouts::PushRight, Layouts::PushRight}));
        Play("R");
        // The lambda returns a number, and the ASSERT macros can only be used where the function
        // returns void, so this wait has to use EXPECT.
        EXPECT_TRUE(RunUntil([this] { return Manager().Level() && Manager().Level()->IsCompleted(); }));
        const Engine::ParticleSystem& confetti = *Manager().uiManager->levelCompleteParticles->particleSystems.front();
        EXPECT_EQ(confetti.IsPlaying(), !reduced);
        int frames = 0;
        // The limit turns a sequence that never ends into a failed comparison instead of a test
        // that hangs.
        while (Manager().LevelNumber() == 1 && frames < 1000) {
            Frame();
            ++frames;
        }
        game.reset();
        return frames;
    };
    const int normal = framesToNextLevel(false);
    const int reduced = framesToNextLevel(true);
    // The shipped times are 0.65 s of text and 0.2 s of fade; reduced motion keeps 40 % of them.
    EXPECT_NEAR(normal, 51, 3);
    EXPECT_NEAR(reduced, 20, 3);
}

}  // namespace
}  // namespace Testing
