#include "utilities/kit/debug_drawer.h"

#include "engine/scene_object.h"

namespace Utilities {

void DebugDrawer::Awake() {
    // The drawer is a development aid: its component stays out of the listing, not its object.
    SetHideFlags(Engine::HideFlags::HideInHierarchy);
    sphereParams.clear();
    Engine::DebugDraw::SetGizmoColor({1, 0, 0, 1});
}

void DebugDrawer::DrawGizmos() {
    for (const SphereParams& sphere : sphereParams) Engine::DebugDraw::SolidSphere(sphere.Pos, sphere.R);
}

}  // namespace Utilities
