#pragma once
// Feeds the polled pointer (Input) to the scene's interface elements each frame, through a
// PointerDispatcher. One per scene.

#include <memory>

#include "engine/component.h"
#include "engine/pointer_dispatcher.h"

namespace Engine {

class EventSystem final : public Cloneable<EventSystem> {
public:
    EDGEFALL_COMPONENT_KIND(EventSystem, Component);

    EventSystem() = default;
    // A copy starts without a press under way.
    EventSystem(const EventSystem& other) : Cloneable(other), dragThreshold(other.dragThreshold) {}

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels);

    void Update() override;

private:
    float dragThreshold = 10;
    std::unique_ptr<PointerDispatcher> dispatcher;
};

}  // namespace Engine
