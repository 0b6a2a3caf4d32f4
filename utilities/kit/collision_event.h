#pragma once
// Passes the contact reports of its object on as events, so that other code can react to
// touches without being a component of that object.

#include "engine/component.h"
#include "engine/contacts.h"
#include "engine/event.h"

namespace Utilities {

class CollisionEvent final : public Engine::Cloneable<CollisionEvent>, public Engine::ContactListener {
public:
    EDGEFALL_COMPONENT_KIND(CollisionEvent, Engine::Component, Engine::ContactListener);

    Engine::Event<const Engine::Collision&> CollisionEnter;
    Engine::Event<const Engine::Collision&> CollisionStay;
    Engine::Event<const Engine::Collision&> CollisionExit;
    Engine::Event<const Engine::Collision2D&> CollisionEnter2D;
    Engine::Event<Engine::Collider2D&> TriggerEnter2D;
    Engine::Event<Engine::Collider&> TriggerEnter;
    Engine::Event<Engine::Collider&> TriggerExit;

    // A clone listens afresh: subscriptions belong to the object they were made on.
    CollisionEvent() = default;
    CollisionEvent(const CollisionEvent& other) : Cloneable(other) {}

    void OnCollision(Engine::ContactPhase phase, const Engine::Collision& collision) override;
    void OnCollision2D(Engine::ContactPhase phase, const Engine::Collision2D& collision) override;
    void OnTrigger(Engine::ContactPhase phase, Engine::Collider& other) override;
    void OnTrigger2D(Engine::ContactPhase phase, Engine::Collider2D& other) override;
};

}  // namespace Utilities
