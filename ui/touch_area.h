#pragma once
// An interface element that reports the pointer on it as events, like the polled input but fed
// by the element's own pointer callbacks: press, release and click, each in screen form (pixels
// from the bottom-left corner, z 0) and then in normalised form (pixels divided by the screen
// width), and Drag with the movement in pixels since the previous drag callback.
//
// While the pointer is pressed on the element, Drag is raised at least once a frame: with the
// real movement when the pointer moved, with the zero vector, after the frame's updates, when it
// did not. The click that ends a drag is swallowed.
//
// Positions are those of the pointer event itself, so that a callback delivered between two
// frames reports where the pointer really was.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/pointer_handler.h"

namespace UI {

class TouchArea final : public Engine::Cloneable<TouchArea>, public Engine::PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(TouchArea, Engine::Component, Engine::PointerHandler);

    TouchArea() = default;
    // A copy starts with no subscribers and no press under way.
    TouchArea(const TouchArea& other) : Cloneable(other) {}

    // Raises the two click events with the polled pointer position, whatever the flags say.
    void SimulateClick();

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
    void LateUpdate() override;

    Engine::Event<Engine::Vec3>& MouseButtonClick() { return mouseButtonClick; }
    Engine::Event<Engine::Vec3>& MouseButtonUpClick() { return mouseButtonUpClick; }
    Engine::Event<Engine::Vec3>& MouseButtonDownClick() { return mouseButtonDownClick; }
    Engine::Event<Engine::Vec3>& MouseButtonClickScreen() { return mouseButtonClickScreen; }
    Engine::Event<Engine::Vec3>& MouseButtonUpClickScreen() { return mouseButtonUpClickScreen; }
    Engine::Event<Engine::Vec3>& MouseButtonDownClickScreen() { return mouseButtonDownClickScreen; }
    Engine::Event<Engine::Vec2>& Drag() { return drag; }

private:
    static Engine::Vec2 GetInputPos(Engine::Vec2 pixels);
    static void RaisePair(const Engine::Event<Engine::Vec3>& screen, const Engine::Event<Engine::Vec3>& normalised,
                          Engine::Vec2 pixels);

    Engine::Event<Engine::Vec3> mouseButtonClick;
    Engine::Event<Engine::Vec3> mouseButtonUpClick;
    Engine::Event<Engine::Vec3> mouseButtonDownClick;
    Engine::Event<Engine::Vec3> mouseButtonClickScreen;
    Engine::Event<Engine::Vec3> mouseButtonUpClickScreen;
    Engine::Event<Engine::Vec3> mouseButtonDownClickScreen;
    Engine::Event<Engine::Vec2> drag;
    bool wasDrag = false;
    bool isPointerDrag = false;
    bool isPointerDown = false;
};

}  // namespace UI
