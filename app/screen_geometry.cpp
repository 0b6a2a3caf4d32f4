/*
 * Measures where the board, the bar, the map's tiles and the buttons lie on the screen, and writes
 * the result as JSON members. Measure gathers rectangles in pixels with y counted upwards, and
 * leaves out interface parts that are missing or inactive. JsonMembers works only from those
 * stored values: it divides them by the pixels per point and turns y over, so that it counts down
 * from the top.
 */
#include "app/screen_geometry.h"

#include <initializer_list>

#include "app/board_extent.h"
#include "app/game_scene.h"
#include "engine/number_text.h"
#include "engine/rect_transform.h"
#include "engine/save_text.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "ui/button.h"
#include "ui/level_bar.h"
#include "ui/level_map.h"
#include "ui/play_controls.h"

namespace App {
namespace {

// A null component, one inactive in the hierarchy and one without a RectTransform all give
// nothing, so callers can pass a reference unchecked.
std::optional<Engine::Rect> ScreenRectOf(const Engine::Component* component) {
    if (!component || !component->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
    const auto* rect = component->GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect();
}

// Grows `joined` to the smallest rectangle that holds both; an absent `rect` changes nothing, and
// the first present one is taken as it is.
void Join(std::optional<Engine::Rect>& joined, const std::optional<Engine::Rect>& rect) {
    if (!rect) return;
    if (!joined) {
        joined = rect;
        return;
    }
    // The size comes from the corners: x 10 to 30 joined with x 50 to 60 gives x 10 and width 50,
    // gap included.
    const Engine::Vec2 low = glm::min(joined->Min(), rect->Min());
    const Engine::Vec2 high = glm::max(joined->Max(), rect->Max());
    joined = Engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

ScreenGeometry ScreenGeometry::Measure(const GameScene& game) {
    ScreenGeometry geometry;
    geometry.view = {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    const Game::LevelController* level = game.Manager().Level();
    if (level && !level->IsCompleted()) geometry.board = ProjectedRect(game.Camera(), BoardBox(*level));
    if (const UI::LevelBar* bar = game.Interface().levelBar.Get()) {
        Join(geometry.bar, ScreenRectOf(bar->prevLevelImage.Get()));
        Join(geometry.bar, ScreenRectOf(bar->nextLevelImage.Get()));
        Join(geometry.bar, ScreenRectOf(bar->levelBar.Get()));
        Join(geometry.bar, ScreenRectOf(bar->progressPercentText.Get()));
        geometry.badge = ScreenRectOf(bar->prevLevelImage.Get());
    }
    // The stakes hang under the bar, in its band.
    if (const UI::PlayControls* controls = game.Interface().GetSceneObject().GetComponent<UI::PlayControls>())
        Join(geometry.bar, ScreenRectOf(controls->stakesText.Get()));
    if (const UI::LevelMap* map = game.MapFlow().levelMap.Get(); map && map->IsOpen()) {
        const auto [first, last] = map->LevelsInView();
        // A first level of 0 or less ends the loop at once, so an empty range adds no tiles.
        for (int32_t level = first; level > 0 && level <= last; ++level) {
            const UI::LevelMapTile* tile = map->TileOf(level);
            if (const std::optional<Engine::Rect> rect = tile ? ScreenRectOf(tile->disc.Get()) : std::nullopt)
                geometry.mapTiles.emplace_back(level, *rect);
        }
    }
    for (const UI::Button* button : game.Interface().GetSceneObject().GetComponentsInChildren<UI::Button>()) {
        if (const std::optional<Engine::Rect> rect = ScreenRectOf(button)) {
            geometry.buttons.push_back(*rect);
            const Engine::Text* label = button->label.Get();
            // A button without a label still adds an empty string, which keeps buttonLabels[i] the
            // text of buttons[i].
            geometry.buttonLabels.push_back(label ? label->GetText() : "");
        }
    }
    return geometry;
}

// The text has no enclosing braces; the caller puts it inside an object.
std::string ScreenGeometry::JsonMembers(float pixelsPerPoint) const {
    // A scale of zero or less falls back to 1, which leaves the values in pixels and avoids
    // dividing by zero.
    const float unit = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    auto list = [](std::initializer_list<float> values) {
        std::string text = "[";
        for (float value : values) text += (text.size() > 1 ? "," : "") + Engine::NumberText::Fixed(value, 1);
        return text + "]";
    };
    auto box = [&](const std::optional<Engine::Rect>& rect) -> std::string {
        if (!rect) return "null";
        // The order is left, top, right, bottom. In a view 800 high with unit 2, a rectangle at x
        // 40, y 100, 60 wide and 50 high gives 20, 325, 50, 350.
        return list({rect->x / unit, (view.y - rect->Max().y) / unit, rect->Max().x / unit, (view.y - rect->y) / unit});
    };
    const std::string size = list({view.x / unit, view.y / unit});
    std::string json =
        std::string("\"view\":") + size + ",\"board\":" + box(board) + ",\"bar\":" + box(bar) + ",\"buttons\":[";
    for (size_t i = 0; i < buttons.size(); ++i) json += (i ? "," : "") + box(buttons[i]);
    json += "],\"buttonLabels\":[";
    for (size_t i = 0; i < buttonLabels.size(); ++i) json += (i ? "," : "") + Engine::SaveText::Quoted(buttonLabels[i]);
    json += "],\"badge\":" + box(badge) + ",\"mapTiles\":[";
    for (size_t i = 0; i < mapTiles.size(); ++i) {
        std::string tile = box(mapTiles[i].second);
        // Position 1 is just after the opening bracket, so the level number becomes the first of
        // five values. The rectangle is always present here, so the text is never "null".
        tile.insert(1, std::to_string(mapTiles[i].first) + ",");
        json += (i ? "," : "") + tile;
    }
    return json + "]";
}

}  // namespace App
