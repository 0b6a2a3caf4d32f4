#pragma once
// An on/off switch of the interface; a click flips it.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/pointer_handler.h"

namespace Engine {

class Toggle final : public Cloneable<Toggle>, public PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(Toggle, Component, PointerHandler);

    bool IsOn() const { return isOn; }
    // Raises ValueChanged with the new value when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    void OnPointerClick(const PointerEventData&) override;

    Event<bool> ValueChanged;

private:
    bool isOn = false;
};

}  // namespace Engine
