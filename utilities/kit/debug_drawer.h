#pragma once
// Keeps the spheres that DebugUtils draws and draws them as gizmos whenever a development view
// asks. Spheres are never removed.

#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "utilities/kit/engine/debug_draw.h"

namespace Utilities {

struct SphereParams {
    Engine::Vec3 Pos{0};
    float R = 0;
};

class DebugDrawer final : public Engine::Cloneable<DebugDrawer>, public Engine::GizmoSource {
public:
    EDGEFALL_COMPONENT_KIND(DebugDrawer, Engine::Component, Engine::GizmoSource);

    void DrawSphere(Engine::Vec3 center, float radius) { sphereParams.push_back({center, radius}); }
    const std::vector<SphereParams>& Spheres() const { return sphereParams; }

    // Hides this component from the listing, starts the list empty and turns the gizmo colour red.
    void Awake() override;
    void DrawGizmos() override;

private:
    std::vector<SphereParams> sphereParams;
};

}  // namespace Utilities
