#pragma once
// A picture of a level list's difficulty curve for designers: one column per level along the
// bottom, in play order, and four panels above each other: the fewest swipes, the share of
// reachable positions that are dead ends, the distinct shortest solutions (on a log scale) and
// the branching. A level that is invalid or not proven solvable stands as a red column.

#include <string>
#include <vector>

#include "tools/levels/level_report.h"

namespace Tools {

// A complete SVG document; every level, in order, has one element of class "mark" in the
// swipes panel.
std::string DifficultyChartSvg(const std::vector<LevelReport>& levels, const std::string& title);

}  // namespace Tools
