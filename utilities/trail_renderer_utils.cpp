/*
 * Scales a copy of the width curve's keys and sets the result as a new curve. Tangents are slopes,
 * so doubling every value has to double them too.
 */
#include "utilities/trail_renderer_utils.h"

#include <utility>
#include <vector>

namespace Utilities {

void TrailRendererUtils::ScaleTrailWidth(Engine::TrailRenderer& trailRenderer, float scale) {
    std::vector<Engine::CurveKey> keys = trailRenderer.WidthCurve().Keys();
    for (Engine::CurveKey& key : keys) {
        key.value *= scale;
        key.inTangent *= scale;
        key.outTangent *= scale;
        key.inWeight *= scale;
        key.outWeight *= scale;
    }
    trailRenderer.SetWidthCurve(Engine::Curve(std::move(keys)));
}

}  // namespace Utilities
