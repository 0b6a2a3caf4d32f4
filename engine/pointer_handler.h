#pragma once
// Pointer callbacks of an interface element. A component that wants them derives from
// PointerHandler besides its component base (and lists it in its kind); the PointerDispatcher
// calls them.

#include "engine/component_kind.h"
#include "engine/math_types.h"

namespace Engine {

// Positions in screen pixels, x to the right and y upwards from the bottom-left corner.
struct PointerEventData {
    Vec2 position{0};
    Vec2 pressPosition{0};
    // Movement since the previous pointer event.
    Vec2 delta{0};
    bool dragging = false;
};

class PointerHandler : public ComponentInterface {
public:
    EDGEFALL_INTERFACE_KIND(PointerHandler);
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // The pointer went up over the element it went down on.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer moved while pressed, once it had travelled the drag threshold.
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace Engine
