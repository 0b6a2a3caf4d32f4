#include "game/input_manager.h"

#include <glm/geometric.hpp>

#include "engine/scene.h"
#include "engine/screen.h"

namespace Game {
namespace {

Engine::Vec3 Flat(Engine::Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

float InputManager::DotsPerInch() {
    const float dpi = Engine::Screen::Dpi();
    return dpi > 0 ? dpi : DefaultDpi;
}

const Engine::Input& InputManager::Pointer() const { return GetScene()->Pointer(); }

Engine::Vec2 InputManager::GetInputPos() const {
    return Pointer().PointerPosition() / static_cast<float>(Engine::Screen::Width());
}

void InputManager::Initialize(float distance) {
    minDragDist = distance;
    isInitialized = true;
    if (Pointer().PointerPressed()) {
        HandlePress();
    } else if (Pointer().PointerHeld()) {
        // A thumb still down from the previous level, through its completion, belongs to that
        // level: it moves nothing here until it is lifted and pressed again.
        isMouseDown = false;
    }
}

void InputManager::ResetDragStartPosition() { mouseDownPos = Pointer().PointerPosition(); }

void InputManager::HandlePress() {
    isMouseDown = true;
    mouseDownPos = Pointer().PointerPosition();
    mouseButtonDownClickScreen.Raise(Flat(mouseDownPos));
    mouseButtonDownClick.Raise(Flat(GetInputPos()));
}

void InputManager::Update() {
    if (!isInitialized) return;
    if (Pointer().PointerPressed()) {
        HandlePress();
        return;
    }
    if (Pointer().PointerHeld()) {
        const Engine::Vec2 position = Pointer().PointerPosition();
        if (isMouseDown && drag.HasSubscribers()) {
            // The whole vector from the drag start, in inches; a distance exactly at the limit counts.
            const Engine::Vec2 inches = (position - mouseDownPos) / DotsPerInch();
            if (glm::length(inches) >= minDragDist) drag.Raise(inches);
        }
        mouseButtonHoldScreen.Raise(Flat(position));
        mouseButtonHold.Raise(Flat(GetInputPos()));
        return;
    }
    if (Pointer().PointerReleased()) {
        isMouseDown = false;
        mouseButtonUpClickScreen.Raise(Flat(Pointer().PointerPosition()));
        mouseButtonUpClick.Raise(Flat(GetInputPos()));
    }
}

void InputManager::OnDisable() {
    isInitialized = false;
    isMouseDown = false;
    mouseButtonHold.Clear();
    mouseButtonUpClick.Clear();
    mouseButtonDownClick.Clear();
    mouseButtonHoldScreen.Clear();
    mouseButtonUpClickScreen.Clear();
    mouseButtonDownClickScreen.Clear();
}

}  // namespace Game
