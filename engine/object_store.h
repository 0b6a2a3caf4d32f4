#pragma once
// Owns scene objects, flat, in creation order. A Scene is a store that plays; a TemplateLibrary
// is a store that never plays, holding the template objects that pieces are cloned from.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene_object.h"

namespace Engine {

class Scene;

class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    virtual ~ObjectStore();

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies the object, its children and their components into this store; references inside
    // the copied tree are mapped to the copies.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Destroys the object and its children now, with OnDisable and OnDestroy.
    void DestroyImmediate(SceneObject& object);

    size_t ObjectCount() const { return objects.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    std::vector<SceneObject*> RootObjects() const;
    // First object with that name, searched in creation order.
    SceneObject* Find(const std::string& name) const;

protected:
    // While a batch lives, DestroyImmediate notifies and detaches at once but releases the
    // objects only when the batch ends, all in one pass over the store and over each parent's
    // children: destroying many objects in one frame costs the same per object however many
    // the store holds. Until then a destroyed object stays readable, marked as destroyed.
    class RemovalBatch {
    public:
        explicit RemovalBatch(ObjectStore& store) : store(store) { ++store.batchDepth; }
        RemovalBatch(const RemovalBatch&) = delete;
        RemovalBatch& operator=(const RemovalBatch&) = delete;
        ~RemovalBatch() { Release(); }
        // Whether the object was destroyed since the batch began.
        bool Holds(const SceneObject& object) const { return store.removed.contains(&object); }
        void Release();

    private:
        ObjectStore& store;
        bool released = false;
    };

    virtual Scene* PlayingScene() { return nullptr; }
    // Called after a component is attached to an object of this store.
    virtual void OnComponentAttached(Component&) {}
    virtual void OnComponentDestroyed(Component&) {}

    std::vector<std::unique_ptr<SceneObject>> objects;

private:
    friend class SceneObject;
    // Frees the removed objects and takes them out of their parents' children.
    void ReleaseRemoved();

    std::set<const SceneObject*> removed;
    std::set<Transform*> parentsOfRemoved;
    int batchDepth = 0;

    SceneObject& CloneTree(const SceneObject& original, Transform* parent, CloneMap& map,
                           std::vector<SceneObject*>& created);
};

class TemplateLibrary final : public ObjectStore {
public:
    // A template object: it belongs to no loaded scene and gets no lifecycle calls.
    SceneObject& CreateTemplate(std::string name, Transform* parent = nullptr) {
        return CreateObject(std::move(name), parent);
    }
};

}  // namespace Engine
