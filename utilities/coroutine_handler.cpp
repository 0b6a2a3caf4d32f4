/*
 * Sets up the object that hosts the global routines, acting on the whole object, not just this
 * component.
 */
#include "utilities/coroutine_handler.h"

#include "engine/scene_object.h"

namespace Utilities {

void CoroutineHandler::Awake() {
    Engine::SceneObject& object = GetSceneObject();
    object.SetName(kObjectName);
    object.SetHideFlags(Engine::HideFlags::HideInHierarchy);
    object.MarkKeepAcrossSceneLoads();
}

}  // namespace Utilities
