#pragma once
// The renderer's designer values: the light, the ambient, the shadows, the background and the
// text outline. The defaults are the game's clean, bright look; a scene assembly may set others.

#include <optional>

#include "engine/math_types.h"

namespace Renderer {

struct BackgroundGradient {
    Engine::Rgba top;
    Engine::Rgba bottom;
};

struct Look {
    // The way the light travels: down from above, away from a viewer in front, a little from
    // the right, so that the top, front and side faces of a cube read as three tones.
    Engine::Vec3 lightDirection{-0.32f, -0.77f, 0.56f};
    Engine::Rgba lightColor{0.50f, 0.49f, 0.46f, 1};
    // Ambient seen by faces pointing up (sky) and down (ground), blended by the face's slope.
    Engine::Rgba skyAmbient{0.64f, 0.66f, 0.72f, 1};
    Engine::Rgba groundAmbient{0.42f, 0.42f, 0.48f, 1};
    // Width of the soft shadow edge, in world units.
    float shadowSoftness = 0.08f;
    int shadowMapSize = 2048;
    // Without a gradient, the camera's background colour is the bottom of the view and a lighter
    // shade of it the top.
    std::optional<BackgroundGradient> background;
    float backgroundLift = 0.35f;
    // Light texts get a dark outline so they stay readable over light backgrounds; its width
    // is a fraction of the text's size (at most 0.12).
    Engine::Rgba textOutlineColor{0.08f, 0.10f, 0.16f, 0.75f};
    float textOutlineWidth = 0.07f;
};

}  // namespace Renderer
