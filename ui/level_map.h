#pragma once
// The map of the levels: a road of round numbered tiles in rows under the chapters' headers, the
// finished levels in colour with their stars, the level being played ringed, and the levels ahead
// locked (to the end of the chapter being played and at least `road` levels past the level
// reached), over a veil that keeps the pointer from everything below it. Tapping a finished level
// that can be played again raises ReplayChosen; tapping the level being played, or the close
// button, closes the map.
//
// The tiles keep a thumb's size (ThumbUnits of minimumInches and minimumPoints): they grow on small
// screens, and as many columns as fit stand across the view (at most maxColumns), the grid centred
// in it.
//
// The grid scrolls by dragging (a flick glides on and slows down) and by the mouse wheel (eased),
// and never past its first or last row. Only the rows in view are built: a few rows of tiles are
// reused as the grid scrolls, and only their levels are looked up, so a map of millions of levels
// costs no more than one of twenty.
//
// Lengths are in canvas units; the scroll is how far the grid has moved up, 0 at its top.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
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
    EDGEFALL_COMPONENT_KIND(LevelMap, Engine::Component, Engine::PointerHandler);

    struct Level {
        std::optional<int32_t> bestSwipes;  // set once the level was finished
        std::optional<int32_t> stars;
        bool replayable = false;
    };
    // A chapter's header and how many levels it holds; the last one holds every level past it.
    struct Chapter {
        std::string name;
        int32_t levels = 0;
    };

    // The area the tiles scroll in; it clips them (RectMask).
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Button> closeButton;
    // The map's title, its font as designed growing where a line of it would be less than
    // minimumLabelPoints high.
    Engine::Ref<Engine::RectTransform> title;
    float titleFontSize = 72;
    float minimumLabelPoints = 14;
    // A tile with its LevelMapTile, and a chapter's header (a text), cloned for the rows in view.
    const Engine::SceneObject* tileTemplate = nullptr;
    const Engine::SceneObject* headerTemplate = nullptr;
    std::vector<Chapter> chapters;
    Engine::Rgba finishedColor{1, 1, 1, 1};
    Engine::Rgba currentColor{1, 1, 1, 1};
    // Finished, but not to be played again (past the designed list, where layouts are drawn at random).
    Engine::Rgba closedColor{1, 1, 1, 0.4f};
    // Not reached yet: the disc, and its number.
    Engine::Rgba lockedColor{1, 1, 1, 0.12f};
    Engine::Rgba lockedNumberColor{1, 1, 1, 0.5f};
    Engine::Rgba starColor{1, 0.76f, 0.12f, 1};
    Engine::Rgba starEmptyColor{1, 1, 1, 0.6f};
    // A tile's size as designed (its disc discSize across), and a header's height.
    float tileWidth = 200;
    float rowHeight = 200;
    float discSize = 136;
    float headerHeight = 120;
    int32_t maxColumns = 10;
    // The close button's side as designed (it grows to a thumb's size too), how far it stands in
    // from the right edge, and how far down its centre is.
    float closeSize = 100;
    float closeMargin = 18;
    float closeCentreY = 165;
    // Levels past the one reached, shown locked ahead.
    int32_t road = 10;
    float minimumInches = 0.3f;
    float minimumPoints = 48;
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
    using LevelSource = Engine::Callback<Level(int32_t level)>;

    // Levels 1 to `reached` and the road ahead; `current` is the level being played, shown in view.
    void Open(int32_t reached, int32_t current, LevelSource levelOf);
    void Close();
    bool IsOpen() const;

    float Scroll() const { return static_cast<float>(scroll); }
    float MaxScroll() const { return static_cast<float>(Bottom()); }
    // The levels whose tiles are wholly in view, first and last (0 when none).
    std::pair<int32_t, int32_t> LevelsInView() const;
    // The tile showing `level`, when it is in view.
    const LevelMapTile* TileOf(int32_t level) const;
    // The last level shown, and how many columns the grid has on this screen.
    int32_t Count() const { return count; }
    int32_t Columns() const { return columns; }
    // The chapters' headers in view, by their text.
    std::vector<std::string> HeadersInView() const;

    Engine::Event<int32_t>& ReplayChosen() { return replayChosen; }
    Engine::Event<>& Closed() { return closed; }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The levels of one chapter as shown, and where its header stands (from the grid's top).
    struct Section {
        std::string name;
        int64_t first = 0;
        int64_t last = 0;
        double top = 0;
    };
    float CanvasScale() const;
    // How much the tiles grow to be thumb-sized.
    float Grow() const;
    void Arrange();
    double Height() const;
    double Bottom() const;
    int64_t RowsOf(const Section& section) const;
    void SetScroll(double value);
    void Layout();
    LevelMapTile* TileSlot(size_t slot);
    Engine::Text* HeaderSlot(size_t slot);
    void Show(LevelMapTile& tile, int32_t level) const;

    std::vector<Section> sections;
    int32_t columns = 1;
    float grow = 1;
    // The screen the grid was arranged for.
    Engine::Vec2 arrangedFor{0};
    float arrangedScale = 0;
    int32_t reached = 0;
    int32_t count = 0;
    LevelSource levelOf;
    int32_t current = 0;
    std::vector<Engine::Ref<LevelMapTile>> tiles;
    std::vector<Engine::Ref<Engine::Text>> headers;
    // The level each tile shows as last laid out (0: hidden), and its row's top.
    std::vector<int32_t> tileLevels;
    std::vector<double> tileTops;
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
