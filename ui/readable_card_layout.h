#pragma once
// Sizes a card of words (the completion's, the dead end's) for the screen it is on. A card is
// designed for a portrait phone; on a screen that is short for its width (a phone in landscape)
// the canvas scales it down so far that its smallest line would be too small to read. This
// scales the card's holder so that its smallest line stays minimumLabelPoints high in the
// platform's points, but never beyond what fits the screen (fitShare of it across and down), and
// never below its designed size unless that is all that fits.
//
// It scales the holder, not the card: a card's own scale is free for its animation (the
// completion's grow and shrink).

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/math_types.h"

namespace UI {

class ReadableCardLayout final : public Engine::Cloneable<ReadableCardLayout> {
public:
    EDGEFALL_COMPONENT_KIND(ReadableCardLayout, Engine::Component);

    // The card's designed size and its smallest font, in canvas units.
    Engine::Vec2 cardSize{1000, 600};
    float smallestFontSize = 60;
    float minimumLabelPoints = 14;
    float fitShare = 0.92f;

    void Update() override;
    // The holder's scale for the screen as it is now.
    float ScaleForScreen() const;
};

}  // namespace UI
