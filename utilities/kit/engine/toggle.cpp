/*
 * Stores the new value before raising ValueChanged, so listeners that read the switch see it
 * already changed.
 */
#include "utilities/kit/engine/toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled()) SetIsOn(!isOn);
}

}  // namespace Engine
