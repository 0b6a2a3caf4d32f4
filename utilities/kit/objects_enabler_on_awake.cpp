/*
 * Awake switches on the live objects in one list; RemapReferences rewrites that list in place
 * through a clone map.
 */
#include "utilities/kit/objects_enabler_on_awake.h"

void ObjectsEnablerOnAwake::Awake() {
    for (const Engine::Ref<Engine::SceneObject>& object : objectsToEnableOnAwake) {
        if (object) object->SetActive(true);
    }
}

void ObjectsEnablerOnAwake::RemapReferences(const Engine::CloneMap& map) {
    for (Engine::Ref<Engine::SceneObject>& object : objectsToEnableOnAwake) object = map.Remap(object);
}
