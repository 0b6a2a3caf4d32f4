// The change from a completed level to the next, frame by frame at 60 frames a second with the
// shipped timings: its steps in their order, the next level ready for a swipe within a second of
// the last cube leaving the board, a board or the bar on screen in every frame, and input given
// during the change dropped rather than played on the next level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "game/field_part.h"
#include "tests/common/game_test.h"
#include "ui/level_bar.h"

namespace Testing {
namespace {

// A second at 60 frames a second.
constexpr int kSecond = 60;

class LevelChangeTest : public GameTest {
protected:
    UI::LevelBar& Bar() const { return *game->Interface().levelBar; }
    float BarAlpha() const { return Bar().prevLevelImage->Color().a; }
    // The completion text on its card, which grows, holds, shrinks and hides.
    float TextScale() const { return game->Interface().levelCompleteCard->GetTransform().LocalScale().x; }
    bool TextShown() const { return game->Interface().levelCompleteCard->GetSceneObject().ActiveSelf(); }
    // The share of its full size that the board's tiles show, on average; 0 without a board.
    float BoardShown() const {
        const Game::LevelController* level = Manager().Level();
        if (!level || level->Field().FieldParts().empty()) return 0;
        const float cell = level->Field().FieldPartSize();
        float sum = 0;
        for (const Game::FieldPart* tile : level->Field().FieldParts())
            sum += tile->GetTransform().LocalScale().x / cell;
        return sum / static_cast<float>(level->Field().FieldParts().size());
    }
    // Plays level 1 by its solution and stops in the frame in which it is complete.
    void CompleteLevelOne() {
        StartPlaying();
        Frames(kSecond);  // the first board has arrived
        const Game::LevelController* level = Manager().Level();
        Play("R");
        ASSERT_TRUE(RunUntil([level] { return level->IsCompleted(); }));
    }
};

TEST_F(LevelChangeTest, StepsInOrderAndTheNextLevelTakesASwipeWithinASecond) {
    CompleteLevelOne();
    // Frames from completion to each step: text at full size, text shrinking, text gone, bar
    // faded out, next level playing.
    int full = -1, shrinking = -1, hidden = -1, barGone = -1, playing = -1;
    float lastScale = TextScale();
    for (int frame = 1; frame <= 3 * kSecond && playing < 0; ++frame) {
        Frame();
        const float scale = TextScale();
        if (full < 0 && scale >= 1) full = frame;
        if (full >= 0 && shrinking < 0 && scale < lastScale) shrinking = frame;
        if (hidden < 0 && !TextShown()) hidden = frame;
        if (barGone < 0 && BarAlpha() <= 0) barGone = frame;
        if (playing < 0 && Manager().LevelNumber() == 2 && Manager().IsPlaying()) playing = frame;
        lastScale = scale;
    }
    ASSERT_GT(full, 0);
    EXPECT_LT(full, shrinking) << "the text grows, holds, then shrinks";
    EXPECT_LE(shrinking, barGone) << "the bar fades out after the text";
    EXPECT_LE(barGone, hidden);
    EXPECT_LE(hidden, playing) << "the old level goes before the next one starts";
    EXPECT_LE(playing, kSecond) << "the next level takes a swipe at most a second after the last cube fell";
    RecordProperty("framesToNextLevel", playing);

    // And a swipe on it moves its block at once.
    const Game::LevelController* next = Manager().Level();
    const Engine::Vec3 before = next->PlayerBlock().GetTransform().Position();
    swipe.Begin(*PointerSwipe::DirectionOf('R'));  // level 2's first swipe
    Frames(PointerSwipe::MoveFrames + 2);
    EXPECT_NE(next->PlayerBlock().GetTransform().Position(), before);
}

TEST_F(LevelChangeTest, EveryFrameShowsABoardOrTheBar) {
    CompleteLevelOne();
    float leastBoard = 1;
    int frames = 0;
    while (!(Manager().LevelNumber() == 2 && Manager().IsPlaying()) && frames < 3 * kSecond) {
        Frame();
        ++frames;
        const float board = BoardShown();
        leastBoard = std::min(leastBoard, board);
        EXPECT_TRUE(board >= 0.3f || BarAlpha() >= 0.5f)
            << "frame " << frames << " after completion shows the board at " << board << " and the bar at alpha "
            << BarAlpha();
    }
    EXPECT_LT(leastBoard, 0.5f) << "the old board does draw in";
    // The next board grows out from where the old one stopped, while the bar fades in.
    for (int frame = 0; frame < kSecond / 2; ++frame) {
        EXPECT_GE(BoardShown(), 0.3f) << "arriving, frame " << frame;
        Frame();
    }
    EXPECT_EQ(BarAlpha(), 1);
}

TEST_F(LevelChangeTest, InputDuringTheChangeIsDropped) {
    CompleteLevelOne();
    // A whole swipe, then a press that drags far and stays held into the next level.
    swipe.Begin(*PointerSwipe::DirectionOf('D'));
    while (swipe.Active()) Frame();
    const Engine::Vec2 centre(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f);
    game->Scene().Pointer().SetPointer(true, centre);
    Frame();
    game->Scene().Pointer().SetPointer(true, centre + Engine::Vec2(Engine::Screen::Width() * 0.4f, 0));
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    const Game::LevelController* next = Manager().Level();
    const Engine::Vec3 before = next->PlayerBlock().GetTransform().Position();
    Frames(kSecond / 2);
    EXPECT_EQ(next->PlayerBlock().GetTransform().Position(), before) << "neither the swipe nor the held drag plays";
    EXPECT_EQ(game->Comforts().SwipesUsed(), 0);
    game->Scene().Pointer().SetPointer(false, centre);
    Frame();
}

}  // namespace
}  // namespace Testing
