/*
 * Draws a scrolling grid of numbered levels with a small pool of tiles and headers. Open decides
 * how many levels to show, Arrange turns the screen size and the chapters into sections and a
 * column count, and SetScroll clamps the offset and calls Layout, which places tiles for the rows
 * in view. Drags, the wheel and the flick's glide all end in SetScroll; Update runs the last two
 * and arranges again when the viewport or canvas scale changes. Arrange places no tiles itself, so
 * a SetScroll has to follow it. Clicks and level queries read the slot arrays that Layout fills.
 */
#include "ui/level_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas.h"
#include "engine/picture_activity.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui/star_row.h"
#include "ui/thumb_size.h"

namespace UI {
namespace {

// Slower than this, a glide has ended (canvas units a second).
constexpr float kRestingSpeed = 5;
// ln(10): a speed falls to a tenth in flickSeconds.
constexpr float kTenth = 2.302585f;

// Positions count from the parent's top left corner to the rect's centre, so y is negative going
// down. The size stays as designed and the scale enlarges it, contents included.
void Anchor(Engine::RectTransform& rect, Engine::Vec2 size, Engine::Vec2 position, float scale) {
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot(Engine::Vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    rect.GetTransform().SetLocalScale(Engine::Vec3(scale, scale, 1));
}

}  // namespace

// Sections, pooled tiles, scroll state, level source and events keep their in-class defaults, so a
// clone builds its own tiles and starts without subscribers. A new designer field has to be added
// to this list by hand, or clones silently get its default.
LevelMap::LevelMap(const LevelMap& other)
    : Cloneable(other),
      viewport(other.viewport),
      closeButton(other.closeButton),
      title(other.title),
      titleFontSize(other.titleFontSize),
      minimumLabelPoints(other.minimumLabelPoints),
      tileTemplate(other.tileTemplate),
      headerTemplate(other.headerTemplate),
      chapters(other.chapters),
      finishedColor(other.finishedColor),
      currentColor(other.currentColor),
      closedColor(other.closedColor),
      lockedColor(other.lockedColor),
      lockedNumberColor(other.lockedNumberColor),
      starColor(other.starColor),
      starEmptyColor(other.starEmptyColor),
      tileWidth(other.tileWidth),
      rowHeight(other.rowHeight),
      discSize(other.discSize),
      headerHeight(other.headerHeight),
      maxColumns(other.maxColumns),
      closeSize(other.closeSize),
      closeMargin(other.closeMargin),
      closeCentreY(other.closeCentreY),
      road(other.road),
      minimumInches(other.minimumInches),
      minimumPoints(other.minimumPoints),
      flickSeconds(other.flickSeconds),
      wheelSeconds(other.wheelSeconds) {}

void LevelMap::Awake() {
    const Engine::Ref<LevelMap> self(this);
    if (Button* button = closeButton.Get()) {
        // The handler holds a Ref instead of a bare `this` and does nothing when the Ref gives
        // null.
        button->Clicked().Subscribe([self] {
            if (LevelMap* map = self.Get()) map->Close();
        });
    }
}

// The state is set before SetScroll at the end, because Layout already reads the reached and
// current levels and the source to fill the tiles.
void LevelMap::Open(int32_t reachedLevel, int32_t level, LevelSource source) {
    reached = std::max(reachedLevel, 0);
    levelOf = std::move(source);
    current = level;
    velocity = 0;
    wheelTarget.reset();
    dragging = false;
    // The road ahead: the rest of the reached level's chapter, and at least `road` levels more.
    int64_t shown = int64_t{reached} + std::max(road, 0);
    int64_t chapterEnd = 0;
    // The last chapter is left out because it has no end of its own; there only the road counts.
    // With chapters of 20 and 20 before the last, reached 25 and road 10, shown starts at 35 and
    // the chapter's end raises it to 40.
    for (size_t k = 0; k + 1 < chapters.size(); ++k) {
        chapterEnd += std::max(chapters[k].levels, 1);
        if (reached <= chapterEnd) {
            shown = std::max(shown, chapterEnd);
            break;
        }
    }
    // Summed in 64 bits and capped here, so a huge reached level plus the road cannot overflow the
    // 32-bit count.
    count = static_cast<int32_t>(std::min<int64_t>(shown, std::numeric_limits<int32_t>::max()));
    GetSceneObject().SetActive(true);
    Arrange();
    // The level being played stands in the top rows of the view, under its chapter's header when
    // that is near.
    for (const Section& section : sections) {
        if (current < section.first || current > section.last) continue;
        const double header = section.name.empty() ? 0 : headerHeight * grow;
        // Rows count from 0 within the section. Rows 0 and 1 scroll to the section's top, keeping
        // the header in view; from row 2 on, the row above the level comes first. With 5 columns,
        // level 13 of a section starting at 1 is in row 2, so the scroll passes the header and one
        // row.
        const auto row = (current - section.first) / std::max(columns, 1);
        SetScroll(section.top + (row <= 1 ? 0 : header + static_cast<double>(row - 1) * rowHeight * grow));
        return;
    }
    SetScroll(0);
}

// Does nothing on a closed map, so Closed is raised once per closing. The object is inactive
// before the event, so handlers already see IsOpen as false.
void LevelMap::Close() {
    if (!IsOpen()) return;
    GetSceneObject().SetActive(false);
    closed.Raise();
}

bool LevelMap::IsOpen() const { return GetSceneObject().ActiveSelf(); }

// Falls back to 1 without a canvas or with a scale of 0 or less, because callers divide by the
// result.
float LevelMap::CanvasScale() const {
    const Engine::Canvas* canvas = Engine::Canvas::Of(GetSceneObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    return scale > 0 ? scale : 1;
}

// Never below 1: tiles grow beyond their design but do not shrink. If a thumb needs 170 units and
// the disc is 136, the result is 1.25.
float LevelMap::Grow() const {
    return discSize > 0 ? std::max(1.0f, ThumbUnits(minimumInches, minimumPoints, CanvasScale()) / discSize) : 1;
}

// Recomputes everything that depends on the screen or on count. grow and arrangedScale come first
// since later steps use them, and the recorded size and scale are what Update compares against to
// notice a change.
void LevelMap::Arrange() {
    grow = Grow();
    arrangedScale = CanvasScale();
    arrangedFor = viewport ? viewport->Size() : Engine::Vec2(0);
    const float pitch = tileWidth * grow;
    // Whole tiles only, and at least one column even in a view narrower than a tile. With tiles
    // 200 wide, grow 1.25 and a view of 1080, the pitch is 250 and 4 columns fit.
    columns = std::clamp(pitch > 0 ? static_cast<int32_t>(arrangedFor.x / pitch) : 1, 1, std::max(maxColumns, 1));
    sections.clear();
    double top = 0;
    int64_t first = 1;
    // Cuts levels 1 to count into consecutive sections, stopping once the levels run out. Chapters
    // of 20, 20 and a last one with count 50 give 1-20, 21-40 and 41-50. A chapter size below 1
    // counts as 1, as in Open, so both agree on where chapters end.
    for (size_t k = 0; k < chapters.size() && first <= count; ++k) {
        const bool lastChapter = k + 1 == chapters.size();
        const int64_t last =
            lastChapter ? count : std::min<int64_t>(first + std::max(chapters[k].levels, 1) - 1, count);
        sections.push_back({chapters[k].name, first, last, top});
        // Must add up the same header and row heights as Height and Layout, or sections would
        // overlap or leave gaps.
        top += (chapters[k].name.empty() ? 0 : headerHeight * grow) +
               static_cast<double>(RowsOf(sections.back())) * rowHeight * grow;
        first = last + 1;
    }
    // Without chapters all levels form one section with no name, and so no header.
    if (sections.empty() && count > 0) sections.push_back({"", 1, count, 0});
    if (Engine::RectTransform* heading = title.Get(); heading && titleFontSize > 0) {
        // The smallest allowed font height, turned from points to pixels to canvas units. For 14
        // points at 2 pixels a point and a canvas scale of 0.25 that is 112 units, so a 72-unit
        // title is scaled by about 1.56.
        const float least = minimumLabelPoints * Engine::Screen::PixelsPerPoint() / arrangedScale;
        const float titleScale = std::max(1.0f, least / titleFontSize);
        heading->GetTransform().SetLocalScale(Engine::Vec3(titleScale, titleScale, 1));
    }
    if (Button* close = closeButton.Get()) {
        auto* rect = close->GetSceneObject().GetComponent<Engine::RectTransform>();
        // At least as large as a grown disc. The centre moves in by half the grown side, which
        // keeps the margin to the edge: side 136 and margin 18 put it 86 units in.
        const float side = std::max(closeSize, discSize * grow);
        if (rect && closeSize > 0) {
            rect->SetAnchoredPosition({-(closeMargin + side * 0.5f), -closeCentreY});
            rect->GetTransform().SetLocalScale(Engine::Vec3(side / closeSize, side / closeSize, 1));
        }
    }
}

// Rounds up, so a partly filled row counts as a whole one: levels 1 to 20 in 6 columns give (19 +
// 6) / 6 = 4 rows.
int64_t LevelMap::RowsOf(const Section& section) const {
    const int64_t perRow = std::max(columns, 1);
    return (section.last - section.first + perRow) / perRow;
}

double LevelMap::Height() const {
    if (sections.empty()) return 0;
    const Section& last = sections.back();
    return last.top + (last.name.empty() ? 0 : headerHeight * grow) +
           static_cast<double>(RowsOf(last)) * rowHeight * grow;
}

// The largest scroll. It is 0 when the grid is shorter than the view, which pins such a grid to
// its top.
double LevelMap::Bottom() const {
    const double height = viewport ? viewport->Size().y : 0;
    return std::max(0.0, Height() - height);
}

// Lays out even when the scroll is unchanged, since Open and Update rely on this call to show a
// new arrangement.
void LevelMap::SetScroll(double value) {
    const double was = scroll;
    scroll = std::clamp(value, 0.0, Bottom());
    // A glide or the wheel's easing moves the grid with no pointer sample to say so.
    if (scroll != was) Engine::PictureActivity::Note();
    Layout();
}

// Grows the pool until it holds the slot, and gives null when the scene, template or viewport is
// missing. The resizes keep tileLevels and tileTops as long as tiles, which lets other methods
// index all three by the same slot.
LevelMapTile* LevelMap::TileSlot(size_t slot) {
    Engine::Scene* scene = GetSceneObject().GetScene();
    while (tiles.size() <= slot && scene && tileTemplate && viewport) {
        Engine::SceneObject& tile = scene->Instantiate(*tileTemplate, &viewport->GetTransform());
        tiles.emplace_back(tile.GetComponent<LevelMapTile>());
    }
    tileLevels.resize(tiles.size(), 0);
    tileTops.resize(tiles.size(), 0);
    return slot < tiles.size() ? tiles[slot].Get() : nullptr;
}

Engine::Text* LevelMap::HeaderSlot(size_t slot) {
    Engine::Scene* scene = GetSceneObject().GetScene();
    while (headers.size() <= slot && scene && headerTemplate && viewport) {
        Engine::SceneObject& header = scene->Instantiate(*headerTemplate, &viewport->GetTransform());
        headers.emplace_back(header.GetComponent<Engine::Text>());
    }
    return slot < headers.size() ? headers[slot].Get() : nullptr;
}

// Hands out slots from 0 on every call, so a tile may show a different level after each scroll and
// nothing may hold on to a tile as belonging to a level.
void LevelMap::Layout() {
    if (!viewport) return;
    const Engine::Vec2 view = viewport->Size();
    const double viewTop = scroll;
    const double viewBottom = scroll + view.y;
    const float pitch = tileWidth * grow;
    const float row = rowHeight * grow;
    const float left = (view.x - pitch * static_cast<float>(columns)) * 0.5f;
    size_t tileSlot = 0;
    size_t headerSlot = 0;
    for (const Section& section : sections) {
        const double header = section.name.empty() ? 0 : headerHeight * grow;
        const double rowsTop = section.top + header;
        const double end = rowsTop + static_cast<double>(RowsOf(section)) * row;
        if (end <= viewTop || section.top >= viewBottom) continue;
        // The header is drawn while its lower edge is still below the view's top. Its width is
        // divided by grow because Anchor scales it back up to the view's full width.
        if (header > 0 && section.top + header > viewTop) {
            if (Engine::Text* text = HeaderSlot(headerSlot++)) {
                text->GetSceneObject().SetActive(true);
                text->SetText(section.name);
                // In doubles: far down a long map a float could no longer tell one row from the next.
                const double y = scroll - (section.top + header * 0.5);
                Anchor(*text->GetSceneObject().GetComponent<Engine::RectTransform>(), {view.x / grow, headerHeight},
                       {view.x * 0.5f, static_cast<float>(y)}, grow);
            }
        }
        const auto firstRow = std::max<int64_t>(0, static_cast<int64_t>(std::floor((viewTop - rowsTop) / row)));
        // Rounding down matters when only the header is in view: with the view ending 50 units
        // above rows 200 high, floor gives -1 and no row is built, where truncation would give row
        // 0.
        const auto lastRow =
            std::min<int64_t>(RowsOf(section) - 1, static_cast<int64_t>(std::floor((viewBottom - rowsTop) / row)));
        for (int64_t r = firstRow; r <= lastRow; ++r) {
            const int64_t rowFirst = section.first + r * columns;
            // For a section of 21 to 33 in 5 columns, row 2 starts at 31 and holds 3 levels; with
            // a pitch of 200 it is shifted right by 200.
            const int64_t inRow = std::min<int64_t>(columns, section.last - rowFirst + 1);
            // A short row at a chapter's end stands in the middle, like the rows above it.
            const float shift = static_cast<float>(columns - inRow) * pitch * 0.5f;
            const double top = rowsTop + static_cast<double>(r) * row;
            for (int64_t c = 0; c < inRow; ++c) {
                LevelMapTile* tile = TileSlot(tileSlot);
                if (!tile) break;
                const auto level = static_cast<int32_t>(rowFirst + c);
                tileLevels[tileSlot] = level;
                tileTops[tileSlot] = top;
                ++tileSlot;
                tile->GetSceneObject().SetActive(true);
                const double y = scroll - (top + row * 0.5);
                Anchor(*tile->GetSceneObject().GetComponent<Engine::RectTransform>(), {tileWidth, rowHeight},
                       {left + shift + pitch * (static_cast<float>(c) + 0.5f), static_cast<float>(y)}, grow);
                Show(*tile, level);
            }
        }
    }
    // Slots left over are hidden but kept for reuse. Level 0 makes clicks and the level queries
    // pass over them.
    for (; tileSlot < tiles.size(); ++tileSlot) {
        tileLevels[tileSlot] = 0;
        if (LevelMapTile* tile = tiles[tileSlot].Get()) tile->GetSceneObject().SetActive(false);
    }
    for (; headerSlot < headers.size(); ++headerSlot) {
        if (Engine::Text* text = headers[headerSlot].Get()) text->GetSceneObject().SetActive(false);
    }
}

void LevelMap::Show(LevelMapTile& tile, int32_t level) const {
    const bool locked = level > reached;
    // The source is not asked about locked levels; they get an empty Level, which also leaves
    // their stars hidden.
    const Level shown = locked || !levelOf ? Level{} : levelOf(level);
    const bool finished = shown.bestSwipes.has_value();
    if (Engine::Text* number = tile.number.Get()) {
        number->SetText(std::to_string(level));
        number->SetColor(locked ? lockedNumberColor : Engine::Rgba{1, 1, 1, 1});
    }
    if (Engine::Image* disc = tile.disc.Get()) {
        // The first match wins, so the current level keeps its colour whatever its state.
        // closedColor also covers a reached level that was never finished.
        disc->SetColor(level == current               ? currentColor
                       : locked                       ? lockedColor
                       : finished && shown.replayable ? finishedColor
                                                      : closedColor);
    }
    if (Engine::Image* ring = tile.ring.Get()) ring->GetSceneObject().SetActive(level == current);
    const int32_t earned = shown.stars.value_or(0);
    for (size_t k = 0; k < tile.stars.size(); ++k) {
        Engine::Image* star = tile.stars[k].Get();
        if (!star) continue;
        star->GetSceneObject().SetActive(finished && shown.stars.has_value());
        const bool gold = static_cast<int32_t>(k) < earned;
        star->SetSprite(gold ? StarRow::FilledStar() : StarRow::OutlineStar());
        star->SetColor(gold ? starColor : starEmptyColor);
    }
}

std::pair<int32_t, int32_t> LevelMap::LevelsInView() const {
    if (!viewport || count == 0) return {0, 0};
    const double row = rowHeight * grow;
    const double bottom = scroll + viewport->Size().y;
    int32_t first = 0;
    int32_t last = 0;
    for (size_t slot = 0; slot < tileLevels.size(); ++slot) {
        const int32_t level = tileLevels[slot];
        // The small tolerance keeps a row flush with the view's edge from being dropped through
        // rounding.
        if (level == 0 || tileTops[slot] < scroll - 1e-3 || tileTops[slot] + row > bottom + 1e-3) continue;
        first = first == 0 ? level : std::min(first, level);
        last = std::max(last, level);
    }
    return {first, last};
}

// Relies on Layout having switched unused headers off; a header only partly in view is included.
std::vector<std::string> LevelMap::HeadersInView() const {
    std::vector<std::string> names;
    for (const Engine::Ref<Engine::Text>& header : headers) {
        if (const Engine::Text* text = header.Get(); text && text->GetSceneObject().ActiveSelf())
            names.push_back(text->GetText());
    }
    return names;
}

const LevelMapTile* LevelMap::TileOf(int32_t level) const {
    for (size_t slot = 0; slot < tiles.size(); ++slot) {
        if (level > 0 && tileLevels[slot] == level) return tiles[slot].Get();
    }
    return nullptr;
}

void LevelMap::Update() {
    // A turned phone or a resized window arranges the grid anew, keeping the scroll's share.
    if (viewport && (viewport->Size() != arrangedFor || CanvasScale() != arrangedScale)) {
        // Taken before Arrange replaces the sections that Bottom measures. A scroll of 500 out of
        // 2000 becomes 800 when the new bottom is 3200.
        const double share = Bottom() > 0 ? scroll / Bottom() : 0;
        Arrange();
        SetScroll(share * Bottom());
    }
    const float dt = Engine::Time::DeltaTime();
    if (const float wheel = GetScene()->Pointer().Wheel(); wheel != 0) {
        velocity = 0;
        // Adds to the pending target rather than to the scroll, so quick wheel steps build up
        // instead of losing the distance not yet covered.
        wheelTarget = std::clamp(wheelTarget.value_or(scroll) + wheel / CanvasScale(), 0.0, Bottom());
    }
    // The drag speed below divides by dt. Wheel input is read before this, so it still counts in a
    // frame without time.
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
        // Easing only ever approaches the target, so the last half unit is jumped to end it.
        if (std::abs(*wheelTarget - next) < 0.5f) {
            SetScroll(*wheelTarget);
            wheelTarget.reset();
        } else {
            SetScroll(next);
        }
    } else if (velocity != 0) {
        SetScroll(scroll + velocity * dt);
        velocity *= flickSeconds > 0 ? std::exp(-kTenth * dt / flickSeconds) : 0;
        // Stopping at either end keeps a leftover speed from pushing against the clamp.
        if (std::abs(velocity) < kRestingSpeed || scroll <= 0 || scroll >= Bottom()) velocity = 0;
    }
}

void LevelMap::OnPointerDown(const Engine::PointerEventData&) {
    // A finger on a gliding grid stops it, as on any phone.
    velocity = 0;
    wheelTarget.reset();
}

void LevelMap::OnDrag(const Engine::PointerEventData& eventData) {
    // Starts the speed measurement at the drag's first sample, so earlier scrolling does not count
    // as finger speed.
    if (!dragging) lastFrameScroll = scroll;
    dragging = true;
    SetScroll(scroll + eventData.delta.y / CanvasScale());
}

// Leaves velocity as Update last smoothed it, which starts the glide on the next frame.
void LevelMap::OnEndDrag(const Engine::PointerEventData&) { dragging = false; }

// Tests the discs and not the whole tiles, so a tap between discs does nothing. The current level
// is checked first, then locked ones; replaying only raises the event and leaves the map open.
void LevelMap::OnPointerClick(const Engine::PointerEventData& eventData) {
    // A tile scrolled out of the view is hidden, but still there under the pointer.
    if (eventData.dragging || !viewport || !viewport->ScreenRect().Contains(eventData.position)) return;
    for (size_t slot = 0; slot < tiles.size(); ++slot) {
        const LevelMapTile* tile = tiles[slot].Get();
        const int32_t level = tileLevels[slot];
        if (!tile || level == 0 || !tile->disc) continue;
        const auto* rect = tile->disc->GetSceneObject().GetComponent<Engine::RectTransform>();
        if (!rect || !rect->ScreenRect().Contains(eventData.position)) continue;
        if (level == current) {
            Close();
        } else if (level > reached) {
            return;
        } else if (const Level chosen = levelOf ? levelOf(level) : Level{}; chosen.bestSwipes && chosen.replayable) {
            replayChosen.Raise(level);
        }
        return;
    }
}

// Pooled tiles and headers need no remapping, because the copy constructor does not carry them
// over.
void LevelMap::RemapReferences(const Engine::CloneMap& map) {
    viewport = map.Remap(viewport);
    closeButton = map.Remap(closeButton);
    title = map.Remap(title);
}

}  // namespace UI
