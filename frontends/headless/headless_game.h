#pragma once
// Runs the real game scene without a window at a fixed frame delta: the store and the analytics
// file in the data directory, scripted and random swipes made as real pointer gestures, and the
// report of analytics events and completion updates on `out`.
//
// A swipe starts when the player block is at rest in a level that is being played, so a level's
// completion sequence is waited out before the next swipe. The run ends when every swipe has been
// made and the block is at rest again, or after --max-frames frames, with a summary line.
//
// Exit status: 0 when the game ran; 1 when it ran but its progress could not be saved (a
// read-only folder, a full disk); 2 when the content cannot be loaded, the data directory cannot
// be made, or no layout of the level list can be built.

#include <filesystem>
#include <ostream>

#include "frontends/headless/headless_options.h"

namespace Headless {

class HeadlessGame {
public:
    static constexpr int kRan = 0;
    static constexpr int kNotSaved = 1;
    static constexpr int kCannotRun = 2;

    // `defaultContentDir` serves when the options name no content folder. Leaves the process's
    // store, analytics services, pointer and screen as it found them (fresh ones).
    static int Run(const HeadlessOptions& options, const std::filesystem::path& defaultContentDir, std::ostream& out,
                   std::ostream& err);
};

}  // namespace Headless
