#pragma once
// A layout drawn as the screen shows it: one line per row, the top row (j = 0) first, columns
// left to right (i = 0 up). '.' floor, ' ' hole, 'c' cube, 'P' the player's start; a second player
// cell is plain floor, as in the game.

#include <string>

#include "rules/board_layout.h"

namespace Tools {

// Every line ends with '\n'; holes at the end of a row stay, so every line is as wide as the grid.
std::string DrawLayout(const Rules::BoardLayout& layout);

}  // namespace Tools
