#pragma once
// Runs the real game scene without a window at a fixed frame delta: the store and the analytics
// file in the data directory, scripted and random swipes given as the player's commands, and the
// report of analytics events and completion updates on `out`.
//
// Each letter of the script is given when the player's commands are ready for a swipe (a level is
// being played and its block rests), so a level's completion sequence is waited out before the
// next swipe. The run ends when every swipe has been
// made and the block is at rest again, when the player gives up on a level (--give-up), or after
// --max-frames frames, with a summary line.
//
// Exit status: 0 when the game ran; 1 when it ran but its progress could not be saved (a
// read-only folder, a full disk); 2 when the content cannot be loaded, the data directory cannot
// be made, or no layout of the level list can be built.

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/player_commands.h"
#include "frontends/headless/headless_options.h"

namespace Headless {

class HeadlessGame {
public:
    static constexpr int kRan = 0;
    static constexpr int kNotSaved = 1;
    static constexpr int kCannotRun = 2;

    // The player's command of a letter of --swipes; nothing for any other letter.
    static std::optional<App::PlayerCommand> CommandOf(char letter);

    // `defaultContentDir` serves when the options name no content folder. Leaves the process's
    // store, analytics services, pointer and screen as it found them (fresh ones).
    static int Run(const HeadlessOptions& options, const std::filesystem::path& defaultContentDir, std::ostream& out,
                   std::ostream& err);
};

}  // namespace Headless
