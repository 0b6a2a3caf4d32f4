#pragma once
// Sizes and positions on an interface canvas. Every canvas of the engine is drawn over the
// screen, so a world position maps onto it through the main camera's viewport.

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/transform.h"

namespace Utilities {

class CanvasUtils {
public:
    // The canvas rectangle's size times its node's local scale: the screen size in pixels.
    static Engine::Vec2 CanvasSize(const Engine::Canvas& c);

    // Where a world position (or a node's, or a component's node's) shows on the canvas: the
    // canvas size times the position's viewport coordinates in the main camera, so (0, 0) is the
    // bottom-left corner. (NaN, NaN) without a main camera.
    static Engine::Vec2 PositionInCanvas(Engine::Vec3 position, const Engine::Canvas& canvas);
    static Engine::Vec2 PositionInCanvas(const Engine::Transform& node, const Engine::Canvas& canvas);
    static Engine::Vec2 PositionInCanvas(const Engine::Component& component, const Engine::Canvas& canvas);
};

}  // namespace Utilities
