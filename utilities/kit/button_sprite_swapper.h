#pragma once
// Shows one of two sprites on its object's image as a toggle switches: buttonOn while it is on,
// buttonOff while it is off. The image is left as it is until the first switch.

#include <memory>

#include "engine/clone_map.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "utilities/kit/engine/toggle.h"

namespace Utilities {

class ButtonSpriteSwapper final : public Engine::Cloneable<ButtonSpriteSwapper> {
public:
    EDGEFALL_COMPONENT_KIND(ButtonSpriteSwapper, Engine::Component);

    // The toggle followed; when empty, the toggle on this object.
    Engine::Ref<Engine::Toggle> toggle;
    std::shared_ptr<const Engine::Sprite> buttonOff;
    std::shared_ptr<const Engine::Sprite> buttonOn;

    ButtonSpriteSwapper() = default;
    // A copy subscribes afresh when it is created.
    ButtonSpriteSwapper(const ButtonSpriteSwapper& other)
        : Cloneable(other), toggle(other.toggle), buttonOff(other.buttonOff), buttonOn(other.buttonOn) {}

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnValueChanged(bool isOn);

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Toggle> subscribed;
    Engine::SubscriptionId subscription = 0;
};

}  // namespace Utilities
