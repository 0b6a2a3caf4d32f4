// The sounds the level asks for, in the order its events happen: a slide sets off, each push
// knocks, each cube that leaves the board falls with its tone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_test.h"
#include "tests/common/recording_audio.h"

namespace Testing {
namespace {

using Names = std::vector<std::string>;

class SoundHooksTest : public LevelTest {
protected:
    RecordingAudio audio;
};

TEST_F(SoundHooksTest, ASwipeAsksForItsSoundsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        bool cubesPush;
        Names expected;
    };
    const std::vector<Case> cases{
        {"a slide that pushes a cube off the board", {"P.c", "..."}, true, {"SlideStart", "Push", "CubeFall"}},
        // The first cell's push runs inside the start of the slide: both sound in the same frame.
        {"a push on the very first cell", {".Pc", "..."}, true, {"Push", "SlideStart", "CubeFall"}},
        {"a slide into open floor", {"P..", "..."}, true, {"SlideStart"}},
        {"a cube pushed cell by cell into a hole",
         {"P.c. .", "......"},
         true,
         {"SlideStart", "Push", "Push", "CubeFall"}},
        // Every push knocks, the nested one first: two, two (the far cube falls), then one.
        {"a push along a line of two cubes",
         {"Pcc.", "...."},
         true,
         {"Push", "Push", "SlideStart", "Push", "Push", "CubeFall", "Push", "CubeFall"}},
        // A swipe the block cannot follow is silent, however far the pointer goes on.
        {"a swipe against the board's edge", {"..P", "..."}, true, {}},
        {"a push the next cube refuses", {"Pcc.", "...."}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.canMoveAnotherPart = c.cubesPush;
        Build(c.picture);
        audio.Clear();
        Swipe(Right);
        EXPECT_EQ(c.expected, audio.PlayedNames());
    }
}

TEST_F(SoundHooksTest, ASwipeWhileTheBlockMovesAsksForNothing) {
    Build({"P....", "....."});
    gestures->Swipe(Right);
    ASSERT_TRUE(level->MovementRules().IsMoving(level->PlayerBlock()));
    gestures->Swipe(Down);
    Settle();
    EXPECT_EQ(Names{"SlideStart"}, audio.PlayedNames());
}

}  // namespace
}  // namespace Testing
