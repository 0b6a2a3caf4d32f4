#pragma once
// Turns the polled pointer into events: press, hold and release of the button, each in screen
// form (pixels from the bottom-left corner, z 0) and normalised form (pixels divided by the screen
// width, so x runs 0..1 and y 0..height/width), and Drag: the vector in inches from the drag start
// to the pointer, raised on every held frame on which the pointer is at least the minimum drag
// distance away. The drag start is the press position, or the pointer's position at the latest
// ResetDragStartPosition.
//
// Nothing is polled or raised until Initialize has run. Disabling the component clears that, and
// drops the subscribers of the six press, hold and release events; Drag keeps its subscribers.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/math_types.h"

namespace Game {

class InputManager final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(InputManager, Engine::Component);

    // Used when the screen does not know its density (it reports 0 dots per inch): the density
    // of a baseline phone screen, so that a drag still has a finite length in inches.
    static constexpr float DefaultDpi = 160;

    // Stores the minimum drag distance in inches and starts listening; a press in this very frame
    // is handled at once, and a pointer already held drags nothing until it is pressed again.
    void Initialize(float minDragDist);
    // The drag starts again from the pointer's current position, held or not.
    void ResetDragStartPosition();
    bool IsMouseDown() const { return isMouseDown; }
    bool IsInitialized() const { return isInitialized; }

    void Update() override;
    void OnDisable() override;

    // Every frame the button is held after its press; not a click (UI::TouchArea's MouseButtonClick is).
    Engine::Event<Engine::Vec3>& MouseButtonHold() { return mouseButtonHold; }
    Engine::Event<Engine::Vec3>& MouseButtonUpClick() { return mouseButtonUpClick; }
    Engine::Event<Engine::Vec3>& MouseButtonDownClick() { return mouseButtonDownClick; }
    Engine::Event<Engine::Vec3>& MouseButtonHoldScreen() { return mouseButtonHoldScreen; }
    Engine::Event<Engine::Vec3>& MouseButtonUpClickScreen() { return mouseButtonUpClickScreen; }
    Engine::Event<Engine::Vec3>& MouseButtonDownClickScreen() { return mouseButtonDownClickScreen; }
    Engine::Event<Engine::Vec2>& Drag() { return drag; }

    // The screen's density, or DefaultDpi when it reports none.
    static float DotsPerInch();

private:
    void HandlePress();
    Engine::Vec2 GetInputPos() const;
    // The scene's polled pointer.
    const Engine::Input& Pointer() const;

    Engine::Event<Engine::Vec3> mouseButtonHold;
    Engine::Event<Engine::Vec3> mouseButtonUpClick;
    Engine::Event<Engine::Vec3> mouseButtonDownClick;
    Engine::Event<Engine::Vec3> mouseButtonHoldScreen;
    Engine::Event<Engine::Vec3> mouseButtonUpClickScreen;
    Engine::Event<Engine::Vec3> mouseButtonDownClickScreen;
    Engine::Event<Engine::Vec2> drag;
    Engine::Vec2 mouseDownPos{0};
    float minDragDist = 0;
    bool isInitialized = false;
    bool isMouseDown = false;
};

}  // namespace Game
