#pragma once
// A button of the interface: a background image with a label (an icon glyph or a word) that
// raises Clicked when the pointer goes down and up on it without dragging. A button that is not
// interactable dims and ignores clicks. A hint draws the eye to it: the background takes the
// hint colour and the button pulses gently, or, under reduced motion, only takes the colour.

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/pointer_handler.h"
#include "engine/routine.h"
#include "engine/text.h"

namespace UI {

class Button final : public Engine::Cloneable<Button>, public Engine::PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(Button, Engine::Component, Engine::PointerHandler);

    // The share of its colours' alpha that a button keeps while it is not interactable.
    static constexpr float DisabledAlpha = 0.4f;
    // One pulse, in seconds, and how much it grows the button at its height.
    static constexpr float PulsePeriod = 1.0f;
    static constexpr float PulseGrowth = 0.12f;

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> label;
    Engine::Rgba color{1, 1, 1, 1};
    Engine::Rgba hintColor{1, 1, 1, 1};

    Button() = default;
    // A copy takes the designer's fields only: no subscribers, no hint, interactable.
    Button(const Button& other);

    void Awake() override { Refresh(); }
    void OnDisable() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool Hinting() const { return hinting; }
    void SetHint(bool on, bool reducedMotion);

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    Engine::Event<>& Clicked() { return clicked; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    static Engine::Routine Pulse(Engine::Ref<Engine::Transform> transform);
    void Refresh();
    void StopPulse();

    Engine::Event<> clicked;
    Engine::RoutineHandle pulse;
    bool interactable = true;
    bool hinting = false;
    bool pulsing = false;
    bool dragged = false;
};

}  // namespace UI
