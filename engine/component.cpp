/*
 * Ties a component to the scene it reaches through its owner. Where there is no scene, enabling
 * only records the flag, and starting or stopping a single routine is a programmer error.
 */
#include "engine/component.h"

#include <stdexcept>

#include "engine/programmer_error.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

const std::string& Component::Name() const { return owner->Name(); }

Scene* Component::GetScene() const { return owner ? owner->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Scene* scene = GetScene();
    // The flag is already stored, so on an inactive object the change is kept without telling the
    // scene.
    if (!scene || !owner->ActiveInHierarchy()) return;
    if (value) {
        scene->Awaken(*this);
    } else {
        scene->Disable(*this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = GetScene();
    if (!scene) Engine::ProgrammerError<std::logic_error>("a template object cannot run routines");
    return scene->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    Scene* scene = GetScene();
    if (!scene) Engine::ProgrammerError<std::logic_error>("a template object runs no routines");
    scene->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = GetScene()) scene->Routines().StopAll(this);
}

// Reached only by a class that does not override Clone, as Cloneable does.
std::unique_ptr<Component> Component::Clone() const {
    Engine::ProgrammerError<std::logic_error>(std::string("this component cannot be cloned: ") + ownKind->name);
}

// Climbs the bases because each kind lists only the interfaces it adds itself. The result points
// at the interface part of the object, which may differ from the component's own address, so it
// must be cast to exactly the wanted interface, as As() does.
void* Component::Reach(const ComponentKind& wanted) {
    for (const ComponentKind* k = ownKind; k; k = k->base) {
        for (const InterfaceLink& link : k->interfaces) {
            if (link.kind == &wanted) return link.reach(*this);
        }
    }
    return nullptr;
}

}  // namespace Engine
