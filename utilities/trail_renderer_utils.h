#pragma once
// Scaling a trail's width to the size of what leaves it.

#include "engine/trail_renderer.h"

namespace Utilities {

class TrailRendererUtils {
public:
    // Every key of the width curve has its value, tangents and weights multiplied by scale, so
    // the curve keeps its shape at the new size.
    static void ScaleTrailWidth(Engine::TrailRenderer& trailRenderer, float scale);
};

}  // namespace Utilities
