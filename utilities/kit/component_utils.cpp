/*
 * Shorthand for changing a component's transform without fetching it first. Whole-vector setters
 * write to the transform directly, while single-axis ones hand over to TransformUtils. No state is
 * kept between calls.
 */
#include "utilities/kit/component_utils.h"

#include "engine/transform.h"
#include "utilities/transform_utils.h"

namespace Utilities {

void ComponentUtils::SetScale(Engine::Component& c, Engine::Vec3 scale) { c.GetTransform().SetLocalScale(scale); }
void ComponentUtils::SetScale(Engine::Component& c, float s) { c.GetTransform().SetLocalScale(Engine::Vec3(s)); }
// World space, unlike SetLocalPosition, which is relative to the parent; the two agree only where
// the parent adds no offset, rotation or scale.
void ComponentUtils::SetPosition(Engine::Component& c, Engine::Vec3 position) {
    c.GetTransform().SetPosition(position);
}
void ComponentUtils::SetLocalPosition(Engine::Component& c, Engine::Vec3 position) {
    c.GetTransform().SetLocalPosition(position);
}
void ComponentUtils::SetRotation(Engine::Component& c, Engine::Quat rotation) {
    c.GetTransform().SetRotation(rotation);
}
void ComponentUtils::SetLocalRotation(Engine::Component& c, Engine::Quat rotation) {
    c.GetTransform().SetLocalRotation(rotation);
}

// The other two axes keep their values: scale (1, 2, 3) with X set to 5 becomes (5, 2, 3). To
// change several axes, SetScale does it in one write.
void ComponentUtils::SetScaleX(Engine::Component& c, float value) { TransformUtils::SetScaleX(c, value); }
void ComponentUtils::SetScaleY(Engine::Component& c, float value) { TransformUtils::SetScaleY(c, value); }
void ComponentUtils::SetScaleZ(Engine::Component& c, float value) { TransformUtils::SetScaleZ(c, value); }
void ComponentUtils::SetPositionX(Engine::Component& c, float value) { TransformUtils::SetPositionX(c, value); }
void ComponentUtils::SetPositionY(Engine::Component& c, float value) { TransformUtils::SetPositionY(c, value); }
void ComponentUtils::SetPositionZ(Engine::Component& c, float value) { TransformUtils::SetPositionZ(c, value); }
// Goes through the local position, so the axis is the parent's X and not the world's.
void ComponentUtils::SetLocalPositionX(Engine::Component& c, float value) {
    TransformUtils::SetLocalPositionX(c, value);
}
void ComponentUtils::SetLocalPositionY(Engine::Component& c, float value) {
    TransformUtils::SetLocalPositionY(c, value);
}
void ComponentUtils::SetLocalPositionZ(Engine::Component& c, float value) {
    TransformUtils::SetLocalPositionZ(c, value);
}

}  // namespace Utilities
