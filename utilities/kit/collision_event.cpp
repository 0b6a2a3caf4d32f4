#include "utilities/kit/collision_event.h"

namespace Utilities {

using Engine::ContactPhase;

void CollisionEvent::OnCollision(ContactPhase phase, const Engine::Collision& collision) {
    switch (phase) {
    case ContactPhase::Enter: CollisionEnter.Raise(collision); break;
    case ContactPhase::Stay: CollisionStay.Raise(collision); break;
    case ContactPhase::Exit: CollisionExit.Raise(collision); break;
    }
}

// Of the 2D reports only a beginning contact and a collider entering the trigger are passed on.
void CollisionEvent::OnCollision2D(ContactPhase phase, const Engine::Collision2D& collision) {
    if (phase == ContactPhase::Enter) CollisionEnter2D.Raise(collision);
}

void CollisionEvent::OnTrigger(ContactPhase phase, Engine::Collider& other) {
    if (phase == ContactPhase::Enter) TriggerEnter.Raise(other);
    if (phase == ContactPhase::Exit) TriggerExit.Raise(other);
}

void CollisionEvent::OnTrigger2D(ContactPhase phase, Engine::Collider2D& other) {
    if (phase == ContactPhase::Enter) TriggerEnter2D.Raise(other);
}

}  // namespace Utilities
