/*
 * Records lines and gizmo spheres in one shared store for a view to read. Lines stay until
 * RemoveExpired or ClearLines drops them, while CollectGizmos hands the spheres over and empties
 * their list.
 */
#include "utilities/kit/engine/debug_draw.h"

#include <algorithm>
#include <utility>

#include "engine/scene.h"
#include "engine/time.h"

namespace Engine {
namespace {

struct Recorded {
    std::vector<DebugLine> lines;
    std::vector<DebugSphere> spheres;
    Rgba gizmoColor{1, 1, 1, 1};
};

Recorded& DebugState() {
    static Recorded recorded;
    return recorded;
}

}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Rgba color, float duration, bool depthTest) {
    // The end is stored as an absolute time: a 3 second line drawn at 12 ends at 15.
    DebugState().lines.push_back({from, to, color, Time::TimeSinceStart() + duration, depthTest});
}

const std::vector<DebugLine>& DebugDraw::Lines() { return DebugState().lines; }

void DebugDraw::RemoveExpired(double now) {
    // The strict comparison keeps a line whose end equals now, so a zero-duration line survives a
    // call made at its own time.
    std::erase_if(DebugState().lines, [now](const DebugLine& line) { return line.endTime < now; });
}

void DebugDraw::ClearLines() { DebugState().lines.clear(); }

Rgba DebugDraw::GizmoColor() { return DebugState().gizmoColor; }

void DebugDraw::SetGizmoColor(Rgba color) { DebugState().gizmoColor = color; }

void DebugDraw::SolidSphere(Vec3 center, float radius) {
    DebugState().spheres.push_back({center, radius, DebugState().gizmoColor});
}

std::vector<DebugSphere> DebugDraw::CollectGizmos(const Scene& scene) {
    for (GizmoSource* source : scene.FindObjectsOfType<GizmoSource>()) source->DrawGizmos();
    // Leaving an empty list behind keeps the next collection from returning these spheres again.
    return std::exchange(DebugState().spheres, {});
}

}  // namespace Engine
