#pragma once
// What the scene assembly reads besides the game's settings records: the look of the background
// and of a few template details, the game camera's field of view, and the wording of the
// completion text, the player's controls and settings panel. Designer data from
// content/settings/scene_settings.json.

#include <cstdint>
#include <string>

#include "engine/math_types.h"
#include "settings/value_range.h"

namespace Settings {

// Plain fields, which tests set directly; the loader goes through VisitFields like every record.
struct SceneSettings {
    // The background's vertical gradient.
    Engine::Rgba backgroundTopColor;
    Engine::Rgba backgroundBottomColor;
    // Vertical, in degrees.
    float cameraFieldOfView = 0;
    Engine::Rgba playerTrailColor;
    // The raised square on the player block's top.
    Engine::Rgba playerFaceColor;
    // The rim along every face of the block and the cubes; its alpha says how strongly.
    Engine::Rgba pieceEdgeColor;
    // The trail's width where it leaves the block, in world units, and how long it lasts.
    float playerTrailWidth = 0;
    float playerTrailTime = 0;
    // The round badges behind the two level numbers.
    Engine::Rgba levelBadgeColor;
    // The completion burst, in two colours.
    Engine::Rgba confettiColor;
    Engine::Rgba confettiSecondColor;
    std::string levelCompleteText;
    // The round buttons take levelBadgeColor; a button that draws the eye takes this.
    Engine::Rgba buttonHintColor;
    // The settings panel's card, and the veil over the screen behind it.
    Engine::Rgba panelColor;
    Engine::Rgba panelBackdropColor;
    // The live stakes under the bar stand on levelBadgeColor, and on this once the swipes pass par.
    Engine::Rgba overParColor;
    // The completion's result line, white on its card, takes this once the swipes passed par.
    Engine::Rgba overParResultColor;
    // The card that the completion text, its result line and its stars stand on.
    Engine::Rgba completionCardColor;
    // Dims the board while the level cannot be completed any more.
    Engine::Rgba deadEndVeilColor;
    // A button that cannot be undone, such as confirming a reset of the player's progress.
    Engine::Rgba dangerColor;
    // 0 to 1: the share of the completion sequence's times that reduced motion keeps.
    float reducedMotionTimeScale = 0;
    // The completion's stars: earned ones, and the outlines of the others.
    Engine::Rgba starColor;
    Engine::Rgba starEmptyColor;
    // The slabs under the floor tiles: a saturated mid tone of the tiles' hue.
    Engine::Rgba slabColor;
    // The pits in the board's holes: their walls' colour at the rim and at the floor.
    Engine::Rgba pitRimColor;
    Engine::Rgba pitFloorColor;
    // The arrow that shows the first levels' next swipe; it shows after hintIdleSeconds without
    // input on levels up to hintLastLevel (on level 1 also before the first swipe). Its rim
    // edges it where it lies on a piece of much its own lightness.
    Engine::Rgba hintArrowColor;
    Engine::Rgba hintArrowRimColor;
    float hintIdleSeconds = 0;
    int32_t hintLastLevel = 0;
    // The round controls are at least this large, in inches at the screen's density and in the
    // platform's points (CSS pixels in a browser), and this far apart in points.
    float controlMinimumInches = 0.3f;
    float controlMinimumPoints = 48;
    float controlGapPoints = 10;
    // The board keeps this share of the view's short side clear at the sides and the bottom,
    // and under the top band of the bar and the controls.
    float boardMargin = 0.03f;
    // The completion's stars: from the text's appearance to the first pop, between two pops, and
    // one pop's length, in seconds.
    float starFirstDelay = 0;
    float starInterval = 0;
    float starPopTime = 0;
    // One board gives way to the next: one tile's change of size, the delay from one diagonal of
    // the grid to the next (seconds), and the share of its size at which a leaving board's tiles
    // hand over to the arriving board's, which grow from there.
    float boardTileTime = 0;
    float boardDiagonalDelay = 0;
    float boardHandoverScale = 0;

    // The keys in the file's order, with the range each number is checked against where it is
    // loaded: a Range refuses a value outside it, two bounds clamp it with a warning.
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("backgroundTopColor", backgroundTopColor);
        visit("backgroundBottomColor", backgroundBottomColor);
        visit("cameraFieldOfView", cameraFieldOfView, Range{1, 179});
        visit("playerTrailColor", playerTrailColor);
        visit("playerFaceColor", playerFaceColor);
        visit("pieceEdgeColor", pieceEdgeColor);
        visit("playerTrailWidth", playerTrailWidth, 0.0f, 10.0f);
        visit("playerTrailTime", playerTrailTime, 0.0f, 10.0f);
        visit("levelBadgeColor", levelBadgeColor);
        visit("confettiColor", confettiColor);
        visit("confettiSecondColor", confettiSecondColor);
        visit("levelCompleteText", levelCompleteText);
        visit("buttonHintColor", buttonHintColor);
        visit("panelColor", panelColor);
        visit("panelBackdropColor", panelBackdropColor);
        visit("overParColor", overParColor);
        visit("overParResultColor", overParResultColor);
        visit("completionCardColor", completionCardColor);
        visit("deadEndVeilColor", deadEndVeilColor);
        visit("dangerColor", dangerColor);
        visit("reducedMotionTimeScale", reducedMotionTimeScale, 0.0f, 1.0f);
        visit("starColor", starColor);
        visit("starEmptyColor", starEmptyColor);
        visit("slabColor", slabColor);
        visit("pitRimColor", pitRimColor);
        visit("pitFloorColor", pitFloorColor);
        visit("hintArrowColor", hintArrowColor);
        visit("hintArrowRimColor", hintArrowRimColor);
        visit("hintIdleSeconds", hintIdleSeconds, 0.0f, 600.0f);
        visit("hintLastLevel", hintLastLevel);
        visit("controlMinimumInches", controlMinimumInches, 0.0f, 2.0f);
        visit("controlMinimumPoints", controlMinimumPoints, 0.0f, 400.0f);
        visit("controlGapPoints", controlGapPoints, 0.0f, 200.0f);
        visit("boardMargin", boardMargin, 0.0f, 0.3f);
        visit("starFirstDelay", starFirstDelay, Range{0, 5});
        visit("starInterval", starInterval, Range{0, 5});
        visit("starPopTime", starPopTime, Range{0, 5});
        visit("boardTileTime", boardTileTime, Range{0, 5});
        visit("boardDiagonalDelay", boardDiagonalDelay, Range{0, 1});
        visit("boardHandoverScale", boardHandoverScale, Range{0, 1});
    }
};

}  // namespace Settings
