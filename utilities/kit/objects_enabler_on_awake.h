#pragma once
// Activates a designer-chosen list of objects as soon as it is created, so that a scene can be
// authored with those objects switched off.

#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class ObjectsEnablerOnAwake final : public Engine::Cloneable<ObjectsEnablerOnAwake> {
public:
    EDGEFALL_COMPONENT_KIND(ObjectsEnablerOnAwake, Engine::Component);

    std::vector<Engine::Ref<Engine::SceneObject>> objectsToEnableOnAwake;

    // In list order; entries that are empty or already destroyed are passed over.
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};
