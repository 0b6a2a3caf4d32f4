// The game's keys, shared by the desktop and the browser: which names mean which command.

#include "app/key_commands.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using KeyCommand = App::PlayerCommand;

TEST(KeyCommandOf, TakesTheBrowsersAndTheDesktopsNamesInEitherCase) {
    struct Case {
        const char* name;
        // An empty optional means that the key has no command.
        std::optional<KeyCommand> command;
    };
    // Letters appear in both cases and arrows under both of their names. The last rows must give
    // nothing: unused keys, an empty name, and "ArrowUpper", which begins with a valid name and so
    // catches matching by prefix.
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
    // The name is printed in quotes so that a failure on the empty name is still visible.
    for (const Case& c : cases) EXPECT_EQ(c.command, App::KeyCommandOf(c.name)) << '"' << c.name << '"';
}

}  // namespace
}  // namespace Testing
