#pragma once
// A component lives on a scene object and receives the lifecycle calls of the frame:
// Awake when created on an active object, OnEnable/OnDisable as it enters and leaves play, Start
// (which may be a routine) before its first Update, Update each frame, LateUpdate after all
// updates and routines, OnDestroy when destroyed, and OnApplicationPause. Any component can host
// routines; deactivating its object stops them.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/component_kind.h"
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
    using KindOwner = Component;
    static constexpr ComponentKind kind{"Component"};

    Component() = default;
    // Copies designer fields; the copy has not been awoken, enabled or started.
    Component(const Component& other)
        : Object(other),
          ownKind(other.ownKind),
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

    // This component as a T (a component class or an interface), or null when it is none.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }
    // The kind of the component's own class.
    const ComponentKind& Kind() const { return *ownKind; }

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

    // The interface of `wanted` this component implements, or null.
    void* Reach(const ComponentKind& wanted);

    SceneObject* owner = nullptr;
    // Set by AddComponent to its type argument's kind, copied with a clone.
    const ComponentKind* ownKind = &Component::kind;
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

// A class that leaves out EDGEFALL_COMPONENT_KIND inherits its base's KindOwner, so it is caught
// here instead of passing for its base.
template <class T>
concept NamesOwnKind = std::is_same_v<typename T::KindOwner, T>;

// Whether T lists the interfaces it implements beyond its base's. Interfaces share one base, so a
// class that adds exactly one has an unambiguous way to it; past one there is no telling from here
// that none is missing.
template <class T>
constexpr bool ListsItsInterfaces() {
    constexpr size_t listed = T::kindInterfaces.size();
    constexpr bool inherited = std::is_base_of_v<ComponentInterface, typename T::KindBase>;
    if (inherited) return true;
    if (listed == 0) return !std::is_base_of_v<ComponentInterface, T>;
    return listed > 1 || std::is_convertible_v<T*, ComponentInterface*>;
}

// Fails to compile for a component class that does not name its own kind, names a base it does
// not derive from, or implements an interface it does not list.
template <class T>
constexpr void RequireKind() {
    static_assert(NamesOwnKind<T>,
                  "a component class names its kind: EDGEFALL_COMPONENT_KIND(Class, Base, Interfaces...)");
    if constexpr (!std::is_same_v<T, Component>) {
        using Base = typename T::KindBase;
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>,
                      "EDGEFALL_COMPONENT_KIND names a component base the class does not derive from");
        RequireKind<Base>();
        static_assert(ListsItsInterfaces<T>(), "list the interfaces the class implements in EDGEFALL_COMPONENT_KIND");
    }
}

template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        RequireKind<T>();
        // A final class has no kinds below it: one comparison decides.
        if constexpr (std::is_final_v<T>) {
            return ownKind == &T::kind ? static_cast<T*>(this) : nullptr;
        } else {
            return ownKind->IsA(T::kind) ? static_cast<T*>(this) : nullptr;
        }
    } else {
        static_assert(std::is_base_of_v<ComponentInterface, T> && std::is_same_v<typename T::KindOwner, T>,
                      "a component is looked up by a component class or a ComponentInterface");
        return static_cast<T*>(Reach(T::kind));
    }
}

// Gives a copyable component its Clone through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        RequireKind<Derived>();
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Engine
