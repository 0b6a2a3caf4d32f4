#pragma once
// Where the game's parts are on screen, for tests and tools that look at a running game from
// outside: the view's size, the board with what stands on it, the level bar with its badges and
// texts, and the touch rectangle of every visible button.

#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "engine/rect.h"

namespace App {

class GameScene;

struct ScreenGeometry {
    // In pixels, origin at the bottom-left corner, as the engine measures.
    Engine::Vec2 view{0};
    // Nothing between levels.
    std::optional<Engine::Rect> board;
    // The bar with its badges, its percentage and the stakes under it.
    std::optional<Engine::Rect> bar;
    std::vector<Engine::Rect> buttons;
    // The words on each of those buttons, in the same order.
    std::vector<std::string> buttonLabels;
    // The badge of the level being played, which opens the level map.
    std::optional<Engine::Rect> badge;
    // While the level map is open: each tile in view, by its level.
    std::vector<std::pair<int32_t, Engine::Rect>> mapTiles;

    static ScreenGeometry Measure(const GameScene& game);

    // The JSON members "view": [w, h], "board": [x0, y0, x1, y1] (null between levels), "bar"
    // likewise and "buttons": [[x0, y0, x1, y1], ...], in points (pixels / pixelsPerPoint) with
    // the origin at the top-left corner, "buttonLabels": ["Close", ...], then "badge" likewise and
    // "mapTiles": [[level, x0, y0, x1, y1], ...], without the braces around them.
    std::string JsonMembers(float pixelsPerPoint) const;
};

}  // namespace App
