#pragma once
// The game in the desktop window: the store and the analytics record in the player's data folder,
// sound through SDL, the frame loop with the window's pointer and keys, and with --screenshot a
// capture of the last of a fixed number of frames.

#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/desktop_window.h"

namespace Desktop {

// Plays until the player quits (or the screenshot is taken); the exit code of the binary.
int RunDesktopGame(const DesktopOptions& options, DesktopWindow& window);

}  // namespace Desktop
