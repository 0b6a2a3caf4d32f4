#pragma once
// A ribbon behind a moving object. After the frame's movement (LateUpdate) it records the
// object's world position when it has moved at least MinVertexDistance since the last point,
// and drops points older than Time() seconds. The renderer draws the ribbon from the oldest
// point through the newest to the object's current position, with the width curve evaluated
// from 0 at the head to 1 at the tail.

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math_types.h"
#include "engine/ring_queue.h"

namespace Engine {

struct TrailPoint {
    Vec3 position{0};
    double time = 0;  // scene time at which it was recorded
};

class TrailRenderer final : public Cloneable<TrailRenderer> {
public:
    EDGEFALL_COMPONENT_KIND(TrailRenderer, Component);

    const Curve& WidthCurve() const { return widthCurve; }
    void SetWidthCurve(Curve value) { widthCurve = std::move(value); }
    // How long a point stays, in seconds.
    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }

    const RingQueue<TrailPoint>& Points() const { return points; }
    void Clear() { points.clear(); }

    // A trail taken from the pool starts afresh instead of streaking from where it was.
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

private:
    Curve widthCurve{{{0, 1}}};
    float time = 5;
    Rgba color{1, 1, 1, 1};
    bool emitting = true;
    float minVertexDistance = 0.1f;
    RingQueue<TrailPoint> points;
};

}  // namespace Engine
