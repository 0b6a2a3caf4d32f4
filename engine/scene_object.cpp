#include "engine/scene_object.h"

#include <stdexcept>

#include "engine/object_store.h"
#include "engine/picture_activity.h"
#include "engine/programmer_error.h"
#include "engine/scene.h"

namespace Engine {

SceneObject::SceneObject(std::string n, Scene* s, ObjectStore& st) : name(std::move(n)), scene(s), store(st) {
    // Made here rather than through AddComponent, so it is given its kind here too.
    auto t = std::make_unique<Transform>();
    t->ownKind = &Transform::kind;
    t->owner = this;
    transform = t.get();
    components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = transform; t; t = t->Parent()) {
        if (!t->GetSceneObject().activeSelf) return false;
    }
    return true;
}

void SceneObject::SetLayer(int32_t value) {
    if (value < 0 || value > 31) Engine::ProgrammerError<std::out_of_range>("layer must be within 0..31");
    layer = value;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    HierarchyActivityMayHaveChanged(wasActive);
}

void SceneObject::HierarchyActivityMayHaveChanged(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) return;
    PictureActivity::Note();
    NotifyActivation(nowActive);
}

// Runs enable or disable notifications for this object and the descendants that follow it.
void SceneObject::NotifyActivation(bool nowActive) {
    if (!scene) return;  // templates never play
    if (!activeSelf && nowActive) return;
    // By index, without a copy: a callback may add components (they get their own calls from
    // Attach) but cannot remove any before the end of the frame.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (c->destroyRequested) continue;
        if (nowActive) {
            scene->Awaken(*c);
        } else {
            scene->Disable(*c);
        }
    }
    // Children may be reparented by a callback; walk a snapshot only when there are any.
    if (transform->Children().empty()) return;
    const std::vector<Transform*> kids = transform->Children();
    for (Transform* child : kids) {
        SceneObject& o = child->GetSceneObject();
        if (o.activeSelf) o.NotifyActivation(nowActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& c = *component;
    components.push_back(std::move(component));
    store.OnComponentAttached(c);
    if (scene && ActiveInHierarchy()) scene->Awaken(c);
}

}  // namespace Engine
