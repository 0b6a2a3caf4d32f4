#pragma once
// The game in a desktop window: the store and the analytics record in the player's data folder,
// sound through SDL, the frame loop with the window's pointer and keys, and with --screenshot a
// capture of the last of a fixed number of frames.
//
// Without --data-dir, HOME or XDG_DATA_HOME there is no folder to keep the progress in: the game
// says so, naming --data-dir, and does not start (it never falls back on the current folder).

#include "frontends/desktop/desktop_options.h"

namespace Desktop {

// Opens the window and plays until the player quits (or the screenshot is taken); the exit code
// of the binary.
int RunDesktopGame(const DesktopOptions& options);

}  // namespace Desktop
