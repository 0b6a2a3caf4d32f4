/*
 * Scrolls a grid of levels of any length with a small set of reused tiles. Every movement, whether
 * from a drag, a glide, the wheel or opening, goes through SetScroll, which clamps the position
 * and has Layout give each tile the level that now falls on it. Update drives the motion between
 * pointer events: it measures speed during a drag, then eases towards the wheel's target or lets
 * the flick run out. The levels recorded by Layout are what a click is later matched against, so
 * tiles and their levels must keep the same order and count.
 */
#include "ui/level_map.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/picture_activity.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui/play_controls.h"

namespace UI {
namespace {

// Slower than this, a glide has ended (canvas units a second).
constexpr float kRestingSpeed = 5;
// ln(10): a speed falls to a tenth in flickSeconds.
constexpr float kTenth = 2.302585f;

}  // namespace

LevelMap::LevelMap(const LevelMap& other)
    : Cloneable(other),
      viewport(other.viewport),
      closeButton(other.closeButton),
      tileTemplate(other.tileTemplate),
      finishedColor(other.finishedColor),
      currentColor(other.currentColor),
      closedColor(other.closedColor),
      columns(other.columns),
      rowHeight(other.rowHeight),
      flickSeconds(other.flickSeconds),
      wheelSeconds(other.wheelSeconds) {}

void LevelMap::Awake() {
    const Engine::Ref<LevelMap> self(this);
    if (Button* button = closeButton.Get()) {
        // The button may outlive the map, so the handler checks the reference before it closes
        // anything.
        button->Clicked().Subscribe([self] {
            if (LevelMap* map = self.Get()) map->Close();
        });
    }
}

void LevelMap::Open(int32_t levelCount, int32_t level, LevelSource source) {
    count = std::max(levelCount, 0);
    levelOf = std::move(source);
    current = level;
    velocity = 0;
    wheelTarget.reset();
    dragging = false;
    GetSceneObject().SetActive(true);
    // Tiles must exist before the scroll is set, because Layout fills those it finds.
    EnsureTiles();
    // The level being played stands in the top rows of the view.
    const int32_t row = current > 0 ? (current - 1) / std::max(columns, 1) : 0;
    // One row is kept above the level's own: with 5 columns, level 23 is in row 4 counted from 0,
    // and row 3 goes to the top. SetScroll holds this back near the end of the map.
    SetScroll(static_cast<double>(std::max(row - 1, 0)) * rowHeight);
}

void LevelMap::Close() {
    // Closing a closed map raises no second event.
    if (!IsOpen()) return;
    GetSceneObject().SetActive(false);
    closed.Raise();
}

bool LevelMap::IsOpen() const { return GetSceneObject().ActiveSelf(); }

float LevelMap::CanvasScale() const {
    const Engine::Canvas* canvas = Engine::Canvas::Of(GetSceneObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Callers divide by this, so a zero or negative scale becomes 1.
    return scale > 0 ? scale : 1;
}

int32_t LevelMap::Rows() const {
    const int32_t perRow = std::max(columns, 1);
    // Rounds up, in 64 bits: 23 levels in 5 columns give (23 + 4) / 5 = 5 rows.
    return static_cast<int32_t>((int64_t{count} + perRow - 1) / perRow);
}

double LevelMap::Bottom() const {
    const double height = viewport ? viewport->Size().y : 0;
    // When all rows fit in the view this is 0, and the grid cannot scroll.
    return std::max(0.0, static_cast<double>(Rows()) * rowHeight - height);
}

void LevelMap::EnsureTiles() {
    Engine::Scene* scene = GetSceneObject().GetScene();
    if (!viewport || !tileTemplate || !scene || rowHeight <= 0) return;
    // The extra row covers a view that cuts through rows at both ends: a view 1000 high shows 5
    // rows of 200, but touches 6 when scrolled by half a row.
    const auto rowsInView = static_cast<size_t>(std::ceil(viewport->Size().y / rowHeight)) + 1;
    const size_t wanted = rowsInView * static_cast<size_t>(std::max(columns, 1));
    // Tiles are added when the view needs more and kept afterwards, so opening the map again
    // reuses them.
    while (tiles.size() < wanted) {
        Engine::SceneObject& tile = scene->Instantiate(*tileTemplate, &viewport->GetTransform());
        tiles.emplace_back(tile.GetComponent<LevelMapTile>());
    }
    tileLevels.resize(tiles.size(), 0);
}

void LevelMap::SetScroll(double value) {
    const double was = scroll;
    scroll = std::clamp(value, 0.0, Bottom());
    // A glide or the wheel's easing moves the grid with no pointer sample to say so.
    if (scroll != was) Engine::PictureActivity::Note();
    // Runs even when the scroll has not changed, since Open may have brought another count, level
    // or source.
    Layout();
}

void LevelMap::Layout() {
    if (!viewport) return;
    const int32_t perRow = std::max(columns, 1);
    const float pitch = viewport->Size().x / static_cast<float>(perRow);
    const auto firstRow = static_cast<int64_t>(std::floor(scroll / rowHeight));
    for (size_t slot = 0; slot < tiles.size(); ++slot) {
        LevelMapTile* tile = tiles[slot].Get();
        if (!tile) continue;
        const int64_t row = firstRow + static_cast<int64_t>(slot) / perRow;
        const int32_t column = static_cast<int32_t>(slot) % perRow;
        // With 5 columns, rows of 200 and a scroll of 450, the first row is 2; slot 7 then falls
        // in row 3, column 2, and shows level 3 * 5 + 2 + 1 = 18.
        const int64_t level = row * perRow + column + 1;
        const bool shown = level <= count;
        tileLevels[slot] = shown ? static_cast<int32_t>(level) : 0;
        tile->GetSceneObject().SetActive(shown);
        if (!shown) continue;
        auto* rect = tile->GetSceneObject().GetComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot(Engine::Vec2(0.5f));
        rect->SetSizeDelta({pitch, rowHeight});
        // In doubles: far down a long map a float could no longer tell one row from the next.
        const double y = scroll - static_cast<double>(rowHeight) * (static_cast<double>(row) + 0.5);
        rect->SetAnchoredPosition({pitch * (static_cast<float>(column) + 0.5f), static_cast<float>(y)});
        Show(*tile, static_cast<int32_t>(level));
    }
}

void LevelMap::Show(LevelMapTile& tile, int32_t level) const {
    const Level shown = levelOf ? levelOf(level) : Level{};
    if (Engine::Text* number = tile.number.Get()) number->SetText(std::to_string(level));
    if (Engine::Image* disc = tile.disc.Get()) {
        const bool finished = shown.bestSwipes.has_value();
        // The current level's colour wins over the others. A finished level that cannot be
        // replayed looks closed.
        disc->SetColor(level == current ? currentColor : finished && shown.replayable ? finishedColor : closedColor);
    }
    if (Engine::Text* stars = tile.stars.Get()) {
        std::string text;
        if (shown.stars) text = PlayControls::StarsText(*shown.stars);
        if (shown.bestSwipes) text.append(text.empty() ? "" : "\n").append("best " + std::to_string(*shown.bestSwipes));
        stars->SetText(text);
    }
}

std::pair<int32_t, int32_t> LevelMap::LevelsInView() const {
    if (!viewport || count == 0) return {0, 0};
    const int32_t perRow = std::max(columns, 1);
    // Counts rows that are wholly in view; the small allowance keeps a row whose edge misses by
    // rounding. At scroll 450 in a view 1000 high with rows of 200, rows 3 to 6 qualify, which in
    // 5 columns are levels 16 to 35.
    const auto firstRow = static_cast<int64_t>(std::ceil(scroll / rowHeight - 1e-3));
    const auto lastRow = static_cast<int64_t>(std::floor((scroll + viewport->Size().y) / rowHeight + 1e-3)) - 1;
    if (lastRow < firstRow) return {0, 0};
    return {static_cast<int32_t>(std::min<int64_t>(firstRow * perRow + 1, count)),
            static_cast<int32_t>(std::min<int64_t>((lastRow + 1) * perRow, count))};
}

const LevelMapTile* LevelMap::TileOf(int32_t level) const {
    for (size_t slot = 0; slot < tiles.size(); ++slot) {
        // Hidden tiles carry level 0, so 0 must not match them.
        if (level > 0 && tileLevels[slot] == level) return tiles[slot].Get();
    }
    return nullptr;
}

void LevelMap::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (const float wheel = Engine::Input::Wheel(); wheel != 0) {
        velocity = 0;
        // Builds on the pending target rather than the present scroll, so that quick turns of the
        // wheel add up. It takes over from any glide.
        wheelTarget = std::clamp(wheelTarget.value_or(scroll) + wheel / CanvasScale(), 0.0, Bottom());
    }
    // The drag speed below is divided by the frame time.
    if (dt <= 0) return;
    if (dragging) {
        // The speed of the last frames, smoothed, carries on as the flick's glide; a finger that
        // holds still before it lets go leaves none.
        velocity = 0.5f * velocity + 0.5f * static_cast<float>(scroll - lastFrameScroll) / dt;
        lastFrameScroll = scroll;
        return;
    }
    if (wheelTarget) {
        // Eased: each frame covers the same share of what is left, whatever the frame rate.
        const double share = wheelSeconds > 0 ? 1 - std::exp(-kTenth * dt / wheelSeconds) : 1;
        const double next = scroll + (*wheelTarget - scroll) * share;
        // Easing by shares would keep approaching the target, so the last half unit is taken in
        // one step.
        if (std::abs(*wheelTarget - next) < 0.5f) {
            SetScroll(*wheelTarget);
            wheelTarget.reset();
        } else {
            SetScroll(next);
        }
    } else if (velocity != 0) {
        SetScroll(scroll + velocity * dt);
        velocity *= flickSeconds > 0 ? std::exp(-kTenth * dt / flickSeconds) : 0;
        // A glide that reaches either end of the map stops there.
        if (std::abs(velocity) < kRestingSpeed || scroll <= 0 || scroll >= Bottom()) velocity = 0;
    }
}

void LevelMap::OnPointerDown(const Engine::PointerEventData&) {
    // A finger on a gliding grid stops it, as on any phone.
    velocity = 0;
    wheelTarget.reset();
}

void LevelMap::OnDrag(const Engine::PointerEventData& eventData) {
    // Taken before the first movement, so that this movement counts towards the speed.
    if (!dragging) lastFrameScroll = scroll;
    dragging = true;
    // Divided by the canvas scale so that the grid keeps pace with the pointer: a delta of 30 at
    // scale 1.5 scrolls 20 canvas units.
    SetScroll(scroll + eventData.delta.y / CanvasScale());
}

// The measured speed is left in place, and the next Update glides on with it.
void LevelMap::OnEndDrag(const Engine::PointerEventData&) { dragging = false; }

void LevelMap::OnPointerClick(const Engine::PointerEventData& eventData) {
    // A tile scrolled out of the view is hidden, but still there under the pointer.
    if (eventData.dragging || !viewport || !viewport->ScreenRect().Contains(eventData.position)) return;
    for (size_t slot = 0; slot < tiles.size(); ++slot) {
        const LevelMapTile* tile = tiles[slot].Get();
        const int32_t level = tileLevels[slot];
        if (!tile || level == 0 || !tile->disc) continue;
        const auto* rect = tile->disc->GetSceneObject().GetComponent<Engine::RectTransform>();
        // The disc is what takes a click, not the whole tile around it.
        if (!rect || !rect->ScreenRect().Contains(eventData.position)) continue;
        if (level == current) {
            Close();
        } else if (const Level chosen = levelOf ? levelOf(level) : Level{}; chosen.bestSwipes && chosen.replayable) {
            replayChosen.Raise(level);
        }
        return;
    }
}

void LevelMap::RemapReferences(const Engine::CloneMap& map) {
    viewport = map.Remap(viewport);
    closeButton = map.Remap(closeButton);
}

}  // namespace UI
