#include "engine/contacts.h"

#include <algorithm>
#include <vector>

#include "engine/scene_object.h"

namespace Engine {
namespace {

// The components of the object that listen, not marked for destruction.
std::vector<Component*> ListenersOf(const SceneObject& object) {
    std::vector<Component*> out;
    for (Component* c : object.GetComponents<Component>()) {
        if (c->As<ContactListener>()) out.push_back(c);
    }
    return out;
}

// Listeners are taken before the first call, since a listener may add or destroy components;
// each is asked again whether it is still there (and not marked for destruction) before its turn.
template <class Deliver>
void DeliverTo(SceneObject& target, Deliver deliver) {
    const Ref<SceneObject> object(&target);
    const std::vector<Component*> listeners = ListenersOf(target);
    for (Component* listener : listeners) {
        if (!object) return;
        const std::vector<Component*> current = ListenersOf(*object);
        if (std::find(current.begin(), current.end(), listener) == current.end()) continue;
        if (!listener->IsActiveAndEnabled()) continue;
        deliver(*listener->As<ContactListener>());
    }
}

}  // namespace

void Contacts::Report(SceneObject& target, ContactPhase phase, const Collision& collision) {
    DeliverTo(target, [&](ContactListener& l) { l.OnCollision(phase, collision); });
}

void Contacts::Report(SceneObject& target, ContactPhase phase, const Collision2D& collision) {
    DeliverTo(target, [&](ContactListener& l) { l.OnCollision2D(phase, collision); });
}

void Contacts::ReportTrigger(SceneObject& target, ContactPhase phase, Collider& other) {
    DeliverTo(target, [&](ContactListener& l) { l.OnTrigger(phase, other); });
}

void Contacts::ReportTrigger(SceneObject& target, ContactPhase phase, Collider2D& other) {
    DeliverTo(target, [&](ContactListener& l) { l.OnTrigger2D(phase, other); });
}

}  // namespace Engine
