#pragma once
// Shapes recorded for a development view: lines that show for a given time, and the gizmos that
// components draw whenever the view asks them to. Nothing here draws; a frontend with a
// development view reads these lists, and a build without one never looks at them.

#include <vector>

#include "engine/component_kind.h"
#include "engine/math_types.h"

namespace Engine {

class Scene;

struct DebugLine {
    Vec3 from{0};
    Vec3 to{0};
    Rgba color;
    double endTime = 0;  // game time (Time::TimeSinceStart) up to which the line shows
    bool depthTest = true;
};

struct DebugSphere {
    Vec3 center{0};
    float radius = 0;
    Rgba color;
};

// A component that draws gizmos: asked each time a development view collects them.
class GizmoSource : public ComponentInterface {
public:
    EDGEFALL_INTERFACE_KIND(GizmoSource);
    virtual ~GizmoSource() = default;
    virtual void DrawGizmos() = 0;
};

class DebugDraw {
public:
    // A line that shows for `duration` seconds of game time; with 0 it shows for one frame.
    static void Line(Vec3 from, Vec3 to, Rgba color, float duration, bool depthTest = true);
    static const std::vector<DebugLine>& Lines();
    // Drops the lines whose time ended before `now`.
    static void RemoveExpired(double now);
    static void ClearLines();

    // Gizmos take the colour that is current when they are drawn. White until set.
    static Rgba GizmoColor();
    static void SetGizmoColor(Rgba color);
    static void SolidSphere(Vec3 center, float radius);
    // Asks every active gizmo source of the scene to draw, in creation order, and returns the
    // spheres drawn since the last collection.
    static std::vector<DebugSphere> CollectGizmos(const Scene& scene);
};

}  // namespace Engine
