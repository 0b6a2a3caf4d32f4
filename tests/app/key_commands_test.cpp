// The game's keys, shared by the desktop and the browser: which names mean what, and that each
// command does on the running game what its button or a thumb does.

#include "app/key_commands.h"
#include "engine/audio.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

using App::KeyCommand;

TEST(KeyCommandOf, TakesTheBrowsersAndTheDesktopsNamesInEitherCase) {
    struct Case {
        const char* name;
        std::optional<KeyCommand> command;
    };
    const Case cases[] = {
        {"ArrowUp", KeyCommand::SwipeUp},
        {"Up", KeyCommand::SwipeUp},
        {"w", KeyCommand::SwipeUp},
        {"W", KeyCommand::SwipeUp},
        {"ArrowDown", KeyCommand::SwipeDown},
        {"s", KeyCommand::SwipeDown},
        {"Left", KeyCommand::SwipeLeft},
        {"a", KeyCommand::SwipeLeft},
        {"ArrowRight", KeyCommand::SwipeRight},
        {"D", KeyCommand::SwipeRight},
        {"z", KeyCommand::Undo},
        {"Backspace", KeyCommand::Undo},
        {"R", KeyCommand::Restart},
        {"m", KeyCommand::Mute},
        {"M", KeyCommand::Mute},
        {"x", std::nullopt},
        {"Enter", std::nullopt},
        {"", std::nullopt},
        {"ArrowUpper", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.command, App::KeyCommandOf(c.name)) << '"' << c.name << '"';
}

class KeyCommandsTest : public GameTest {
protected:
    void TearDown() override {
        Engine::Audio::SetMuted(false);
        GameTest::TearDown();
    }
    // Frames with the keys fed first, as a frontend runs them, until the block is at rest.
    void Settle() {
        for (int i = 0; i < 600; ++i) {
            keys.Feed(false);
            Frame();
            if (i > App::PointerSwipe::MoveFrames + 2 && AtRest()) return;
        }
    }
    App::KeyCommands keys;
};

TEST_F(KeyCommandsTest, SwipeUndoRestartAndMuteActOnTheGame) {
    const fs::path levels = WriteLevels({Layouts::PushDown, Layouts::PushDown});
    Start(levels);
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    const Game::LevelController* level = Manager().Level();
    const Engine::Int2 start = level->PlayerBlock().PositionOnGrid();

    keys.Press(KeyCommand::SwipeLeft, *game);
    Settle();
    EXPECT_NE(start, Manager().Level()->PlayerBlock().PositionOnGrid());
    keys.Press(KeyCommand::Undo, *game);
    Frames(2);
    EXPECT_EQ(0, game->Comforts().SwipesUsed());
    keys.Press(KeyCommand::SwipeLeft, *game);
    Settle();
    keys.Press(KeyCommand::Restart, *game);
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    EXPECT_EQ(start, Manager().Level()->PlayerBlock().PositionOnGrid());
    EXPECT_EQ(0, game->Comforts().SwipesUsed());

    keys.Press(KeyCommand::Mute, *game);
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_EQ(1, Engine::PrefsStore::Current().GetInt("SoundMuted"));
    keys.Press(KeyCommand::Mute, *game);
    EXPECT_FALSE(Engine::Audio::Muted());

    // A swipe waits while the player's own pointer is down.
    keys.Press(KeyCommand::SwipeDown, *game);
    for (int i = 0; i < 20; ++i) {
        keys.Feed(true);
        Frame();
    }
    EXPECT_EQ(start, Manager().Level()->PlayerBlock().PositionOnGrid());
    EXPECT_TRUE(RunUntil([&] {
        keys.Feed(false);
        return Manager().LevelNumber() == 2;
    })) << "then pushes the cube off";
}

}  // namespace
}  // namespace Testing
