/*
 * Draws each remembered sphere as a solid gizmo; waking empties the list and selects red.
 */
#include "utilities/debug_drawer.h"

namespace Utilities {

void DebugDrawer::Awake() {
    sphereParams.clear();
    Engine::DebugDraw::SetGizmoColor({1, 0, 0, 1});
}

void DebugDrawer::DrawGizmos() {
    for (const SphereParams& sphere : sphereParams) Engine::DebugDraw::SolidSphere(sphere.Pos, sphere.R);
}

}  // namespace Utilities
