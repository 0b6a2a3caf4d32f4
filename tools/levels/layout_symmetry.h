#pragma once
// When two levels are the same puzzle. The rules treat the four directions alike, so a layout
// turned a quarter, mirrored or both is the same level to a player: the same moves, only in other
// directions. Every layout has one canonical form, the least of its eight turned and mirrored
// forms with plain floor codes made 1 and only the counting player start kept, so that two layouts
// are copies exactly when their canonical forms are equal.

#include "rules/board_layout.h"

namespace Tools {

Rules::BoardLayout CanonicalLayout(const Rules::BoardLayout& layout);

}  // namespace Tools
