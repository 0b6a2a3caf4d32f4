/*
 * Adds, finds and activates the components on one node of a transform tree. AddComponent marks up
 * a new component and hands it to Attach, which registers it with the store and, when the object
 * is active in a scene, awakens it at once. Lookups go through the component list in the order
 * added and pass over those marked for destruction; the child searches follow the transform's
 * children. SetActive flips the object's own flag, and notifications run down the tree only when
 * that changes whether the object is active through all its parents.
 */
#pragma once
// A scene object: name, active flags, layer, hide flags, a transform and components.
// Objects are owned by their scene, or, for template objects, by a TemplateLibrary; game code
// holds Ref<SceneObject> or Ref<Component> and sees destroyed objects as absent.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Engine {

class Scene;
class ObjectStore;

namespace HideFlags {
constexpr uint32_t None = 0;
constexpr uint32_t HideInHierarchy = 1;
}  // namespace HideFlags

class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    int32_t Layer() const { return layer; }
    void SetLayer(int32_t value);
    uint32_t HideFlags() const { return hideFlags; }
    void SetHideFlags(uint32_t flags) { hideFlags = flags; }
    bool KeepAcrossSceneLoads() const { return keepAcrossLoads; }
    void MarkKeepAcrossSceneLoads() { keepAcrossLoads = true; }

    Transform& GetTransform() const { return *transform; }
    // The scene the object plays in; null for a template object.
    Scene* GetScene() const { return scene; }
    bool IsTemplate() const { return scene == nullptr; }

    // On an active object in a scene, Awake and OnEnable run inside Attach, so before the caller
    // gets the reference; whatever they need must come in through the constructor arguments.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        RequireKind<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->ownKind = &T::kind;
        // The type of &T::Update names the class that declares it, so it differs from Component's
        // as soon as T or a base in between has its own Update. Both flags must be set before
        // Attach, because the scene reads them there to decide whether the component joins its
        // per-frame list.
        component->receivesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        component->receivesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->destroyRequested) continue;
            if (T* t = c->template As<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (T* t = c->template As<T>(); t && !c->destroyRequested) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Activity counts the parents too, so a search from an object under an inactive parent
        // finds nothing, even if its own flag is on.
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform->Children()) {
            if (T* t = child->GetSceneObject().template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Called when the parent changes: runs enable or disable notifications if needed.
    void HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);

private:
    friend class Scene;
    friend class ObjectStore;
    friend class TemplateLibrary;

    SceneObject(std::string name, Scene* scene, ObjectStore& store);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // An inactive object ends the walk for its whole subtree. All levels append to the same
        // list, parents before their children.
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform->Children()) {
            child->GetSceneObject().template CollectInChildren<T>(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void NotifyActivation(bool nowActive);

    std::string name;
    bool activeSelf = true;
    int32_t layer = 0;
    uint32_t hideFlags = HideFlags::None;
    bool keepAcrossLoads = false;
    // Set by Scene::Destroy; the object stays in memory until the end of the frame.
    bool destroyRequested = false;
    Scene* scene;
    ObjectStore& store;
    // Points into components, whose first entry the constructor makes the transform;
    // Scene::Destroy refuses to remove it.
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine
