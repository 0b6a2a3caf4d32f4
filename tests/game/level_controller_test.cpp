// One run of one level: counting falls, completion, teardown and the levels that cannot be built;
// and a level built at a position of its run, as undo builds it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "level_test.h"

namespace Testing {
namespace {

using Engine::Int2;
using ::testing::ElementsAre;

// Builds small levels from text pictures, plays swipes on them and checks what the level
// controller reports and what it leaves behind. The counts in the object pool are the main
// evidence: a running level has taken its pieces out, and Dispose must bring the count to the full
// number of pieces, no more and no less, however far the run has got. Refused builds must leave
// the pool, the scene and the input's drag event untouched. The second fixture, further down,
// builds from a given position in place of the layout's own start.
class LevelControllerTest : public LevelTest {
protected:
    void RecordEvents() {
        level->CompletionUpdated().Subscribe([this](float c) { events.push_back(std::to_string(c)); });
        level->LevelCompleted().Subscribe([this] { events.push_back("completed"); });
    }
    // Pieces a board of `cells` floor cells puts in the pool with the block and `cubes` cubes.
    static int32_t Pieces(int32_t cells, int32_t cubes) { return 2 * cells + 1 + 1 + cubes; }

    std::vector<std::string> events;
};

TEST_F(LevelControllerTest, EachFallRaisesTheCompletionAndTheLastCompletesTheLevelOnce) {
    Build({"Pcccc", "....."});
    RecordEvents();
    EXPECT_EQ(4, level->InitialCubesCount());
    EXPECT_EQ(0, level->Completion());
    Swipe(Right);
    // One swipe pushes the four cubes over the edge in turn, each fall adding a quarter. The last
    // update comes before the completion event, and std::to_string writes six decimals.
    EXPECT_EQ((std::vector<std::string>{"0.250000", "0.500000", "0.750000", "1.000000", "completed"}), events);
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_EQ(1, level->Completion());
    EXPECT_EQ(0, level->CurrentCubesCount());
}

TEST_F(LevelControllerTest, NoDragMovesTheBlockOnceTheLevelIsComplete) {
    Build({"Pc.", "..."});
    RecordEvents();
    Swipe(Right);
    ASSERT_TRUE(level->IsCompleted());
    EXPECT_EQ((Int2{2, 0}), PlayerCell());
    Swipe(Down);
    Swipe(Left);
    EXPECT_EQ((Int2{2, 0}), PlayerCell());
    // The completed level has let go of the drag event, so the two later swipes reach nobody. The
    // two events are the update to 1 and the completion.
    EXPECT_FALSE(input->Drag().HasSubscribers());
    EXPECT_EQ(2u, events.size());
}

TEST_F(LevelControllerTest, ALevelWithoutCubesPlaysButNeverCompletes) {
    Build({"P..", "..."});
    RecordEvents();
    Swipe(Right);
    EXPECT_EQ((Int2{2, 0}), PlayerCell());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(level->IsCompleted());
    // With no cubes at the start there is nothing to divide by, and the completion reads 0.
    EXPECT_EQ(0, level->Completion());
}

TEST_F(LevelControllerTest, DisposeGivesEveryPieceBackExactlyOnce) {
    Build({"Pc..", "...c"});
    RecordEvents();
    Swipe(Right);  // the first cube falls and is back in the pool already
    ASSERT_EQ(1, level->CurrentCubesCount());
    ASSERT_EQ(1, Utilities::ObjectPool::CurrentObjectsCount());

    // Opened after the swipe, the capture counts only what Dispose and the frames after it log.
    Engine::LogCapture log;
    level->Dispose();
    // The fallen cube was already in the pool, so Dispose adds the other 19 to make 20. The same
    // count ten frames later shows that nothing is given back late.
    EXPECT_EQ(Pieces(8, 2), Utilities::ObjectPool::CurrentObjectsCount());
    Frames(10);
    EXPECT_EQ(Pieces(8, 2), Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Error));
    EXPECT_FALSE(level->CompletionUpdated().HasSubscribers());
    EXPECT_FALSE(level->LevelCompleted().HasSubscribers());
    EXPECT_FALSE(input->Drag().HasSubscribers());
    // The scene holds the pooled pieces, the input, the camera and the routine host, no more.
    EXPECT_EQ(nullptr, scene->Find(Game::FieldGenerator::UnderlayingFieldName));
    // Pieces in the pool stay in the scene as inactive objects, so an active object with a
    // FieldPart would be one left on the board.
    for (const auto& object : scene->Objects()) {
        if (object->ActiveSelf()) {
            EXPECT_TRUE(object->GetComponents<Game::FieldPart>().empty()) << object->Name();
        }
    }
}

TEST_F(LevelControllerTest, DisposeAfterCompletionAndInTheMiddleOfMovesGivesBackOnce) {
    Engine::LogCapture log;
    // Completed, with the last cube still falling.
    Build({"Pcc", "..."});
    // The gesture alone does not wait for the moves to end, unlike the fixture's Swipe, so the
    // test can stop in the middle of them.
    gestures->Swipe(Right);
    // Stops in the very frame that completes the level, with a bound of 300 frames so that a level
    // that never completes fails the assertion below and does not hang.
    for (int i = 0; i < 300 && !level->IsCompleted(); ++i) Frame();
    ASSERT_TRUE(level->IsCompleted());
    ASSERT_TRUE(Busy());
    level->Dispose();
    // Long enough for a move or fall that survived Dispose to finish and give its piece back a
    // second time, which would raise the count above 16.
    Frames(200);
    EXPECT_EQ(Pieces(6, 2), Utilities::ObjectPool::CurrentObjectsCount());

    // The block pushing two cubes, in the middle of a cell.
    Build({"P.cc.", "....."});
    gestures->Swipe(Right);
    Frames(20);
    ASSERT_TRUE(level->MovementRules().IsMoving(level->PlayerBlock()));
    ASSERT_TRUE(level->MovementRules().IsMoving(*level->Cubes()[1]));
    level->Dispose();
    Frames(200);
    EXPECT_EQ(Pieces(10, 2), Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));

    // The next level takes the same objects back; only the underlay's root is new.
    const size_t objects = scene->ObjectCount();
    // The board has the same size and number of cubes as the one just disposed, so its 24 pieces
    // empty the pool exactly.
    Build({"P.cc.", "....."});
    EXPECT_EQ(0, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(objects + 1, scene->ObjectCount());
}

TEST_F(LevelControllerTest, ALevelCanBeDisposedFromItsCompletionHandler) {
    Build({"P.cc", "...."});
    // Dispose runs while the controller is still raising this event, and drops the event's
    // subscribers in the middle of that. The fixture keeps owning the level, so the controller is
    // still alive when the handler returns.
    level->LevelCompleted().Subscribe([this] { level->Dispose(); });
    Engine::LogCapture log;
    Swipe(Right);
    Frames(100);
    EXPECT_EQ(Pieces(8, 2), Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Error));
}

TEST_F(LevelControllerTest, ALevelWhoseSceneWentFirstDisposesQuietly) {
    Build({"P.cc.", "....."});
    gestures->Swipe(Right);
    Frames(20);
    ASSERT_TRUE(Busy());
    // The gestures refer to the scene and go first. The level then outlives the scene in the
    // middle of a push, so Dispose and the destructor must not reach for pieces that are gone; the
    // test passes by getting to its end.
    gestures.reset();
    scene.reset();
    level->Dispose();
    level.reset();
}

TEST_F(LevelControllerTest, ALevelThatCannotBeBuiltSaysWhyAndLeavesNothingBehind) {
    const size_t objects = scene->ObjectCount();
    struct Case {
        const char* what;
        Settings::Levels::LevelSetting layout;
        const char* error;
    };
    const Case cases[] = {
        {"no player start", LevelPicture({".c", ".."}),
         "Level cannot be built: the layout cannot be played: no cell holds the player start (code 3)"},
        {"stored array too short", LevelFromCodes({3, 3}, {3, 1, 1}),
         "Level cannot be built: the layout cannot be played: the stored field holds 3 codes, but a 3 x 3 grid "
         "needs 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::LevelController::BuildResult result = TryBuild(c.layout);
        EXPECT_FALSE(result);
        EXPECT_EQ(c.error, result.error);
    }

    assets.cubePrefab = assets.playerPrefab;
    EXPECT_EQ("Level cannot be built: the cube template Player has no CubeEntity",
              TryBuild(LevelPicture({"P.", ".."})).error);

    Frame();
    EXPECT_EQ(objects, scene->ObjectCount());
    EXPECT_EQ(0, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_FALSE(input->Drag().HasSubscribers());
}

TEST_F(LevelControllerTest, AMissingMaterialIsFoundBeforeAnythingIsTaken) {
    // The cubes' material is the last thing the build would need: the board and the block come first.
    assets.cubeMaterial = nullptr;
    aggregator = settings.Aggregator();
    EXPECT_EQ("Level cannot be built: the cubes' material is missing", TryBuild(LevelPicture({"Pc", ".."})).error);
    Frame();
    EXPECT_EQ(0, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(nullptr, scene->Find(Game::FieldGenerator::UnderlayingFieldName));
    EXPECT_FALSE(input->Drag().HasSubscribers());
}

class LevelAtPositionTest : public LevelTest {
protected:
    Game::LevelController::BuildResult BuildAt(const std::vector<std::string>& picture, const Rules::Position& position,
                                               int32_t initialCubes) {
        aggregator = settings.Aggregator();
        return Game::LevelController::CreateAt(aggregator, LevelPicture(picture), position, initialCubes, assets,
                                               *input, *cameraController);
    }
};

TEST_F(LevelAtPositionTest, StandsThePiecesWhereThePositionSaysAndCountsAgainstTheRunsCubes) {
    Game::LevelController::BuildResult built = BuildAt({"P.c.", "....", "..c."}, {{3, 0}, {{2, 2}}}, 2);
    ASSERT_TRUE(built) << built.error;
    level = std::move(built.level);
    EXPECT_EQ(PlayerCell(), Int2(3, 0));
    EXPECT_THAT(CubeCells(), ElementsAre(Int2(2, 2)));
    EXPECT_EQ(level->InitialCubesCount(), 2);
    EXPECT_EQ(level->CurrentCubesCount(), 1);
    EXPECT_EQ(level->Completion(), 0.5f);
    EXPECT_EQ(level->Position(), (Rules::Position{{3, 0}, {{2, 2}}}));

    std::vector<float> completions;
    int completed = 0;
    level->CompletionUpdated().Subscribe([&](float c) { completions.push_back(c); });
    level->LevelCompleted().Subscribe([&] { ++completed; });
    Swipe(Down);
    Swipe(Left);
    EXPECT_THAT(completions, ElementsAre(1.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(LevelAtPositionTest, RefusesAPositionThatDoesNotFitTheLayout) {
    const std::vector<std::string> picture = {"P.c.", ".. .", "..c."};
    struct Case {
        Rules::Position position;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{{2, 1}, {{2, 0}}}, "the position puts a piece on (2, 1), which is not floor"},
        {{{0, 0}, {{4, 0}}}, "the position puts a piece on (4, 0), which is not floor"},
        {{{0, 0}, {{0, 0}}}, "the position puts two pieces on (0, 0)"},
    };
    for (const Case& c : cases) {
        const Game::LevelController::BuildResult built = BuildAt(picture, c.position, 2);
        EXPECT_FALSE(built);
        EXPECT_EQ(built.error, std::string("Level cannot be built: ") + c.reason);
    }
    EXPECT_EQ(Game::LevelController::CheckPosition(LevelPicture(picture), {{1, 1}, {{2, 0}, {0, 2}}}), std::nullopt)
        << "the layout's own start cells are plain floor at any other position";
}

}  // namespace
}  // namespace Testing
