/*
 * Places world positions on a canvas by scaling their viewport fractions to the canvas size. The
 * node and component overloads only fetch a world position and hand it to the first one.
 */
#include "utilities/kit/canvas_utils.h"

#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "utilities/kit/camera_utils.h"

namespace Utilities {

Engine::Vec2 CanvasUtils::CanvasSize(const Engine::Canvas& c) {
    const Engine::RectTransform* rect = c.GetSceneObject().GetComponent<Engine::RectTransform>();
    // Without a rectangle the size is zero, which puts any finite viewport point at (0, 0).
    const Engine::Vec2 size = rect ? rect->Size() : Engine::Vec2(0);
    const Engine::Vec3 scale = c.GetTransform().LocalScale();
    return {size.x * scale.x, size.y * scale.y};
}

Engine::Vec2 CanvasUtils::PositionInCanvas(Engine::Vec3 position, const Engine::Canvas& canvas) {
    // Multiplied per axis: a 1920 by 1080 canvas and viewport (0.5, 0.25) give (960, 270).
    return CanvasSize(canvas) * CameraUtils::MainCameraViewportPoint(position);
}

Engine::Vec2 CanvasUtils::PositionInCanvas(const Engine::Transform& node, const Engine::Canvas& canvas) {
    return PositionInCanvas(node.Position(), canvas);
}

Engine::Vec2 CanvasUtils::PositionInCanvas(const Engine::Component& component, const Engine::Canvas& canvas) {
    return PositionInCanvas(component.GetTransform().Position(), canvas);
}

}  // namespace Utilities
