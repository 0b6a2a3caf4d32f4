#pragma once
// Contact reports between objects, for components that react to touching. The engine simulates
// no physics: whatever finds contacts (a physics backend, a test, a bot) hands its reports to
// Contacts, which passes each one on to the contact listeners of the object concerned.

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace Engine {

class SceneObject;

enum class ContactPhase { Enter, Stay, Exit };

// Marks an object as one that can touch others, in 3D or in 2D. Shapes belong to the physics
// backend that reports the contacts.
class Collider final : public Cloneable<Collider> {
public:
    EDGEFALL_COMPONENT_KIND(Collider, Component);
};
class Collider2D final : public Cloneable<Collider2D> {
public:
    EDGEFALL_COMPONENT_KIND(Collider2D, Component);
};

// What the receiving object touched, and where.
struct Collision {
    Ref<SceneObject> other;
    Ref<Collider> otherCollider;
    Vec3 point{0};
    Vec3 normal{0};
};

struct Collision2D {
    Ref<SceneObject> other;
    Ref<Collider2D> otherCollider;
    Vec2 point{0};
    Vec2 normal{0};
};

// Implemented by components that want contact reports for their own object.
class ContactListener : public ComponentInterface {
public:
    EDGEFALL_INTERFACE_KIND(ContactListener);
    virtual ~ContactListener() = default;
    virtual void OnCollision(ContactPhase, const Collision&) {}
    virtual void OnCollision2D(ContactPhase, const Collision2D&) {}
    // Another collider entered, stayed in or left this object's trigger.
    virtual void OnTrigger(ContactPhase, Collider& /*other*/) {}
    virtual void OnTrigger2D(ContactPhase, Collider2D& /*other*/) {}
};

class Contacts {
public:
    // Each report goes to every enabled listener on `target` (an inactive object gets none), in
    // component order. A listener destroyed by an earlier one in the same delivery is skipped.
    static void Report(SceneObject& target, ContactPhase phase, const Collision& collision);
    static void Report(SceneObject& target, ContactPhase phase, const Collision2D& collision);
    static void ReportTrigger(SceneObject& target, ContactPhase phase, Collider& other);
    static void ReportTrigger(SceneObject& target, ContactPhase phase, Collider2D& other);
};

}  // namespace Engine
