#pragma once
// The map of the levels reached so far: a grid of round numbered tiles, in rows of `columns`,
// each finished level with its stars and best result, over a veil that keeps the pointer from
// everything below it. Tapping a finished level that can be played again raises ReplayChosen;
// tapping the level being played, or the close button, closes the map.
//
// The grid scrolls by dragging (a flick glides on and slows down) and by the mouse wheel (eased),
// and never past its first or last row. Only the rows in view are built: a few rows of tiles are
// reused as the grid scrolls, and only their levels are looked up, so a map of millions of levels
// costs no more than one of twenty.
//
// Lengths are in canvas units; the scroll is how far the grid has moved up, 0 at the first row.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "ui/button.h"
#include "ui/level_map_tile.h"

namespace UI {

class LevelMap final : public Engine::Cloneable<LevelMap>, public Engine::PointerHandler {
public:
    struct Level {
        std::optional<int32_t> bestSwipes;  // set once the level was finished
        std::optional<int32_t> stars;
        bool replayable = false;
    };

    // The area the tiles scroll in; it clips them (RectMask).
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Button> closeButton;
    // A tile with its LevelMapTile, cloned for the rows in view.
    const Engine::SceneObject* tileTemplate = nullptr;
    Engine::Rgba finishedColor{1, 1, 1, 1};
    Engine::Rgba currentColor{1, 1, 1, 1};
    // Finished, but not to be played again (past the designed list, where layouts are drawn at random).
    Engine::Rgba closedColor{1, 1, 1, 0.4f};
    int32_t columns = 5;
    float rowHeight = 200;
    // A flick's speed falls to a tenth in this time.
    float flickSeconds = 0.6f;
    // The wheel's scroll covers most of its way in this time.
    float wheelSeconds = 0.12f;

    LevelMap() = default;
    // A copy takes the designer's fields only.
    LevelMap(const LevelMap& other);

    void Awake() override;
    void Update() override;

    // What the map shows for a level, asked for the levels in view only.
    using LevelSource = std::function<Level(int32_t level)>;

    // Levels 1 to `count`; `current` is the level being played, shown in view.
    void Open(int32_t count, int32_t current, LevelSource levelOf);
    void Close();
    bool IsOpen() const;

    float Scroll() const { return static_cast<float>(scroll); }
    float MaxScroll() const { return static_cast<float>(Bottom()); }
    // The levels whose tiles are wholly in view, first and last (0 when none).
    std::pair<int32_t, int32_t> LevelsInView() const;
    // The tile showing `level`, when it is in view.
    const LevelMapTile* TileOf(int32_t level) const;

    Engine::Event<int32_t>& ReplayChosen() { return replayChosen; }
    Engine::Event<>& Closed() { return closed; }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    float CanvasScale() const;
    int32_t Rows() const;
    void EnsureTiles();
    double Bottom() const;
    void SetScroll(double value);
    void Layout();
    void Show(LevelMapTile& tile, int32_t level) const;

    int32_t count = 0;
    LevelSource levelOf;
    int32_t current = 0;
    std::vector<Engine::Ref<LevelMapTile>> tiles;
    // The level each tile shows as last laid out.
    std::vector<int32_t> tileLevels;
    double scroll = 0;
    // Where the wheel eases the scroll to.
    std::optional<double> wheelTarget;
    float velocity = 0;
    bool dragging = false;
    // The scroll at the end of the last frame of a drag.
    double lastFrameScroll = 0;
    Engine::Event<int32_t> replayChosen;
    Engine::Event<> closed;
};

}  // namespace UI
