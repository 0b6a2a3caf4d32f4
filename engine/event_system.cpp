/*
 * Turns the scene's polled pointer into down, move and up calls on a dispatcher that the first
 * Update creates, so the component must have its scene by then.
 */
#include "engine/event_system.h"

#include "engine/scene.h"

namespace Engine {

void EventSystem::SetDragThreshold(float pixels) {
    dragThreshold = pixels;
    if (dispatcher) dispatcher->SetDragThreshold(pixels);
}

void EventSystem::Update() {
    if (!dispatcher) {
        dispatcher = std::make_unique<PointerDispatcher>(*GetScene());
        // Hands over a threshold set before the dispatcher existed.
        dispatcher->SetDragThreshold(dragThreshold);
    }
    const Input& pointer = GetScene()->Pointer();
    const Vec2 position = pointer.PointerPosition();
    if (pointer.PointerPressed()) {
        dispatcher->PointerDown(position);
    } else if (pointer.PointerHeld()) {
        dispatcher->PointerMove(position);
    } else if (pointer.PointerReleased()) {
        dispatcher->PointerUp(position);
    }
}

}  // namespace Engine
