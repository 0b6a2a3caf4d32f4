#include "utilities/kit/button_sprite_swapper.h"

#include "engine/scene_object.h"

namespace Utilities {

void ButtonSpriteSwapper::Awake() {
    image = GetSceneObject().GetComponent<Engine::Image>();
    if (!toggle) toggle = GetSceneObject().GetComponent<Engine::Toggle>();
    if (Engine::Toggle* t = toggle.Get()) {
        subscribed = t;
        subscription = t->ValueChanged.Subscribe([this](bool isOn) { OnValueChanged(isOn); });
    }
}

// The toggle may outlive this component; it must not call back into a destroyed one.
void ButtonSpriteSwapper::OnDestroy() {
    if (Engine::Toggle* t = subscribed.Get()) t->ValueChanged.Unsubscribe(subscription);
    subscribed = nullptr;
}

void ButtonSpriteSwapper::RemapReferences(const Engine::CloneMap& map) { toggle = map.Remap(toggle); }

void ButtonSpriteSwapper::OnValueChanged(bool isOn) {
    if (Engine::Image* i = image.Get()) i->SetSprite(isOn ? buttonOn : buttonOff);
}

}  // namespace Utilities
