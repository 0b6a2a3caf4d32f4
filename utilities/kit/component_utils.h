#pragma once
// Immediate setters on a component's transform. Scale is always the local scale.

#include "engine/component.h"
#include "engine/math_types.h"

namespace Utilities {

class ComponentUtils {
public:
    static void SetScale(Engine::Component& c, Engine::Vec3 scale);
    // (s, s, s).
    static void SetScale(Engine::Component& c, float s);
    static void SetPosition(Engine::Component& c, Engine::Vec3 position);
    static void SetLocalPosition(Engine::Component& c, Engine::Vec3 position);
    static void SetRotation(Engine::Component& c, Engine::Quat rotation);
    static void SetLocalRotation(Engine::Component& c, Engine::Quat rotation);

    // Each reads the vector, replaces one coordinate and writes it back.
    static void SetScaleX(Engine::Component& c, float value);
    static void SetScaleY(Engine::Component& c, float value);
    static void SetScaleZ(Engine::Component& c, float value);
    static void SetPositionX(Engine::Component& c, float value);
    static void SetPositionY(Engine::Component& c, float value);
    static void SetPositionZ(Engine::Component& c, float value);
    static void SetLocalPositionX(Engine::Component& c, float value);
    static void SetLocalPositionY(Engine::Component& c, float value);
    static void SetLocalPositionZ(Engine::Component& c, float value);
};

}  // namespace Utilities
