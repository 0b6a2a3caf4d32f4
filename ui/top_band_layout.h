#pragma once
// Lays out the band at the top of the playing screen for the screen it is on: the three round
// controls in the top corners and the level bar between them.
//
// A control is never smaller than its designed size, nor than a thumb needs: the larger of
// minimumInches at the screen's density and minimumPoints in the platform's points (CSS pixels in
// a browser), and controls stay at least gapPoints apart. On a screen wider than tall undo stands
// beside restart and the hint beside the settings, else each under the other. The band keeps clear of the top 5 % of
// the screen (notches) and of the screen's safe insets. The bar grows with the controls, but never so much that it
// meets them or that the band takes more than maxBandShare of the screen's height, and shrinks below its designed size
// where the screen is too narrow for it; the level badges keep a thumb's size even then.
//
// Lengths are in canvas units unless named otherwise; the bar's are at its designed size.

#include <cstdint>

#include "engine/canvas.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "ui/button.h"
#include "ui/level_bar.h"

namespace UI {

class TopBandLayout final : public Engine::Cloneable<TopBandLayout> {
public:
    EDGEFALL_COMPONENT_KIND(TopBandLayout, Engine::Component);

    // The bar's node, with its pivot at its top centre, and the bar on it.
    Engine::Ref<Engine::RectTransform> levelBarNode;
    Engine::Ref<LevelBar> levelBar;
    // Hang under the bar, the stakes first and the best result under them. The stakes grow
    // where the bar shrinks, so that their line stays minimumLabelPoints high.
    Engine::Ref<Engine::RectTransform> stakes;
    Engine::Ref<Engine::RectTransform> bestText;
    float stakesFontSize = 44;
    Engine::Ref<Button> restartButton;
    Engine::Ref<Button> undoButton;
    Engine::Ref<Button> hintButton;
    Engine::Ref<Button> settingsButton;

    // Below the bar node's top: where the badges begin and where the percentage ends.
    float barTop = 0;
    float barBottom = 0;
    // How far the badges stand out beyond the bar's two ends, together, and a badge's side.
    float barEnds = 0;
    float badgeSize = 140;
    // The percentage's font and box as designed; its font grows where the bar shrinks, so that a
    // line of it stays minimumLabelPoints high.
    float percentFontSize = 52;
    float percentHeight = 72;
    float minimumLabelPoints = 14;
    float buttonSize = 100;
    float buttonGap = 20;
    float buttonFontSize = 56;
    float edgeMargin = 18;
    float minimumInches = 0.3f;
    float minimumPoints = 48;
    float gapPoints = 10;
    float maxBandShare = 0.2f;

    void Update() override;
    // Lays out at once for the screen as it is now.
    void Refresh();

    // The band's lowest edge (the bar, or a control below it), in pixels down from the top of
    // the screen, as last laid out.
    float BandBottomPixels() const { return bandBottomPixels; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    struct Shape {
        int32_t width = 0;
        int32_t height = 0;
        float dpi = 0;
        float pixelsPerPoint = 0;
        float scale = 0;
        float barWidth = 0;
        bool stakesShown = false;
        bool bestShown = false;
        Engine::Insets insets;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    Shape CurrentShape() const;

    Shape laidOut;
    float bandBottomPixels = 0;
};

}  // namespace UI
