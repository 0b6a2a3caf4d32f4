/*
 * Turns the polled pointer state into at most one dispatcher call per update, a press taking
 * precedence over a hold and a hold over a release.
 */
#include "engine/event_system.h"

#include "engine/input.h"

namespace Engine {

void EventSystem::SetDragThreshold(float pixels) {
    dragThreshold = pixels;
    if (dispatcher) dispatcher->SetDragThreshold(pixels);
}

void EventSystem::Update() {
    // Built on the first update; a threshold set before then waits in dragThreshold and is handed
    // over here.
    if (!dispatcher) {
        dispatcher = std::make_unique<PointerDispatcher>(*GetScene());
        dispatcher->SetDragThreshold(dragThreshold);
    }
    const Vec2 position = Input::PointerPosition();
    if (Input::PointerPressed()) {
        dispatcher->PointerDown(position);
    } else if (Input::PointerHeld()) {
        dispatcher->PointerMove(position);
    } else if (Input::PointerReleased()) {
        dispatcher->PointerUp(position);
    }
}

}  // namespace Engine
