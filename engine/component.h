#pragma once
// A component lives on a scene object and receives the lifecycle calls of the frame:
// Awake when created on an active object, OnEnable/OnDisable as it enters and leaves play, Start
// (which may be a routine) before its first Update, Update each frame, LateUpdate after all
// updates and routines, OnDestroy when destroyed, and OnApplicationPause. Any component can host
// routines; deactivating its object stops them.

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Scene;
class CloneMap;
class RoutineScheduler;

class Component : public Object {
public:
    Component() = default;
    // Copies designer fields; the copy has not been awoken, enabled or started.
    Component(const Component& other)
        : Object(other),
          enabled(other.enabled),
          receivesUpdate(other.receivesUpdate),
          receivesLateUpdate(other.receivesLateUpdate),
          hideFlags(other.hideFlags) {}
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    // The scene this component plays in; null on a template object.
    Scene* GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Hides this component alone from an editor's listing of its object (HideFlags of
    // scene_object.h); its object and the other components stay listed. No effect on play.
    uint32_t HideFlags() const { return hideFlags; }
    void SetHideFlags(uint32_t flags) { hideFlags = flags; }
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual Routine Start() { return {}; }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Routines with this component as host.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Cloning a template copies every component; see Cloneable below.
    virtual std::unique_ptr<Component> Clone() const;
    // Called on a clone once the whole tree is copied: map references into the template to the
    // clone's own objects.
    virtual void RemapReferences(const CloneMap&) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class ObjectStore;
    friend class RoutineScheduler;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledNotified = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool destroyRequested = false;
    bool startQueued = false;
    // Set by AddComponent from whether the type overrides Update / LateUpdate, so the frame
    // visits only components that do something there.
    bool receivesUpdate = false;
    bool receivesLateUpdate = false;
    uint32_t hostedRoutines = 0;
    uint32_t hideFlags = 0;
    // Where the scene keeps it in its update order and frame receivers, so that destroying it
    // costs the same however many components there are.
    size_t updateSlot = 0;
    size_t frameSlot = 0;
};

// Gives a copyable component its Clone through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Engine
