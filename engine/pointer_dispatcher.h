#pragma once
// Delivers the pointer to the interface elements of a scene's canvases.
//
// A press goes to the topmost element under the pointer that catches it: a node with an
// enabled raycast-target Graphic or an enabled PointerHandler. Later nodes in the hierarchy
// (depth first, children after their parent, later canvases after earlier ones) are drawn on
// top. The press is handled by the first PointerHandler on that node or above it; if there is
// none, the press is caught but goes nowhere. That handler then receives, for the same press:
// drag callbacks once the pointer has travelled DragThreshold pixels from the press (one per
// move), the release, a click when the release is over the same handler, and the end of the
// drag, in that order.

#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/pointer_handler.h"

namespace Engine {

class Canvas;
class Scene;
class RectTransform;

class PointerDispatcher {
public:
    explicit PointerDispatcher(Scene& scene) : scene(scene) {}

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // The nodes under the point that catch the pointer, topmost first.
    std::vector<RectTransform*> HitTest(Vec2 position) const;

private:
    void HitTest(Vec2 position, std::vector<RectTransform*>& hits) const;
    Component* HandlerAt(Vec2 position);

    Scene& scene;
    // Kept between presses, so that finding the element under a press allocates nothing.
    mutable std::vector<Canvas*> canvases;
    std::vector<RectTransform*> pressHits;
    float dragThreshold = 10;
    Ref<Component> pressed;  // the handler of the current press; it may be destroyed meanwhile
    bool down = false;
    PointerEventData data;
};

}  // namespace Engine
