/*
 * Keeps a button's colours, pulse and clicks in step with its interactable and hint flags. A
 * change to either flag ends in Refresh, which works out the colours afresh from the stored ones.
 * The pulse is a routine that runs beside this, and a press is judged over three pointer events:
 * down clears the drag mark, a drag sets it, and the click reads it.
 */
#include "ui/button.h"

#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"

namespace UI {
namespace {

Engine::Rgba Dimmed(Engine::Rgba c, bool interactable) {
    if (!interactable) c.a *= Button::DisabledAlpha;
    return c;
}

}  // namespace

Button::Button(const Button& other)
    : Cloneable(other),
      background(other.background),
      label(other.label),
      color(other.color),
      hintColor(other.hintColor) {}

void Button::OnDisable() {
    // A deactivated object's routines are stopped; the next hint starts a fresh pulse.
    StopPulse();
}

void Button::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    Refresh();
}

void Button::SetHint(bool on, bool reducedMotion) {
    hinting = on;
    const bool pulse = on && !reducedMotion;
    // Repeated hints keep the running pulse instead of starting a second one. On an inactive
    // button the hint changes the colour alone.
    if (pulse && !pulsing && IsActiveAndEnabled()) {
        this->pulse = StartRoutine(Pulse(Engine::Ref<Engine::Transform>(&GetTransform())));
        pulsing = true;
    } else if (!pulse) {
        StopPulse();
    }
    Refresh();
}

void Button::StopPulse() {
    if (pulsing) StopRoutine(pulse);
    pulse = {};
    pulsing = false;
    // Stopping can catch the button in mid-pulse, so its size is put back.
    GetTransform().SetLocalScale(Engine::Vec3(1));
}

Engine::Routine Button::Pulse(Engine::Ref<Engine::Transform> transform) {
    constexpr float kTurn = 6.28318531f;
    for (float t = 0;; t += Engine::Time::DeltaTime()) {
        Engine::Transform* node = transform.Get();
        if (!node) co_return;
        const float phase = std::fmod(t, PulsePeriod) / PulsePeriod;
        // The scale is 1 at phase 0 and 1.12 at phase 0.5, where the cosine is -1, so the pulse
        // starts and repeats without a jump.
        node->SetLocalScale(Engine::Vec3(1 + PulseGrowth * 0.5f * (1 - std::cos(kTurn * phase))));
        co_yield Engine::Wait::NextFrame();
    }
}

void Button::Refresh() {
    if (Engine::Image* image = background.Get()) image->SetColor(Dimmed(hinting ? hintColor : color, interactable));
    if (Engine::Text* text = label.Get()) {
        Engine::Rgba c = text->Color();
        // The label's alpha is replaced, not multiplied, so refreshing a dimmed button again does
        // not dim it further.
        c.a = interactable ? 1 : DisabledAlpha;
        text->SetColor(c);
    }
}

void Button::OnPointerDown(const Engine::PointerEventData&) { dragged = false; }

void Button::OnDrag(const Engine::PointerEventData&) { dragged = true; }

void Button::OnPointerClick(const Engine::PointerEventData&) {
    // A drag that happens to start and end on the button is a swipe, not a click.
    if (dragged || !interactable) return;
    clicked.Raise();
}

void Button::RemapReferences(const Engine::CloneMap& map) {
    background = map.Remap(background);
    label = map.Remap(label);
}

}  // namespace UI
