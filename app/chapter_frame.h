#pragma once
// Boards of one chapter show at one scale. A chapter is framed as its widest and deepest board:
// the camera is given a box as many cells across as the chapter's widest layout and as many deep
// as its deepest, so a 3 x 3 board next to a 5 x 4 one of the same chapter shows its tiles at the
// same size instead of each filling the view on its own. The scale may change only where a chapter
// ends, where the palette changes too and the player sees a new place rather than a jump.
//
// Only layouts that can be played count: one that cannot is skipped by the game and never shown.
// Levels past the last chapter (the endless random layouts, drawn from the whole list) have no
// neighbours of one kind to keep in step with, and frame their own board.

#include <cstdint>
#include <optional>

#include "engine/math_types.h"
#include "settings/chapters.h"
#include "settings/levels/levels_settings.h"

namespace App {

// The cells across (x) and deep (y) that level `level` (from 1) is framed as, given the level
// list; nothing when the level is in no chapter or its chapter holds no playable layout of the
// list. Reads the layouts of that chapter only.
std::optional<Engine::Int2> ChapterFrameCells(const Settings::Chapters& chapters,
                                              const Settings::Levels::LevelsSettings& layouts, int64_t level);

}  // namespace App
