/*
 * Keeps scene objects in one flat vector and creates, clones and destroys them there. Cloning
 * first builds the copied tree while noting each original and its copy in a map, then points
 * references at the copies, reports the components and lastly activates the root. Destruction also
 * has two steps: objects are marked, notified and detached first, and ReleaseRemoved frees them
 * later, at once or when the outermost batch ends. In between they are still in the vector, so the
 * removed set and destroyRequested tell them apart.
 */
#include "engine/object_store.h"

#include <algorithm>

#include "engine/clone_map.h"
#include "engine/scene.h"

namespace Engine {

ObjectStore::~ObjectStore() {
    // Children first is not needed: objects are flat and hold no ownership of each other.
    for (auto& o : objects) o->transform->children.clear();
    objects.clear();
}

SceneObject& ObjectStore::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), PlayingScene(), *this)));
    // The reference is to the heap object, not the vector slot, so it stays valid when the vector
    // grows.
    SceneObject& o = *objects.back();
    OnComponentAttached(o.GetTransform());
    if (parent) o.GetTransform().SetParent(parent, false);
    return o;
}

std::vector<SceneObject*> ObjectStore::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects) {
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    }
    return roots;
}

SceneObject* ObjectStore::Find(const std::string& name) const {
    for (const auto& o : objects) {
        // Within a batch a destroyed object is still stored; skipping it lets a later object of
        // the same name be found.
        if (o->Name() == name && !o->destroyRequested) return o.get();
    }
    return nullptr;
}

// Works depth first, parent before children, and writes fields directly. Component references are
// still those Clone left until Instantiate remaps them.
SceneObject& ObjectStore::CloneTree(const SceneObject& original, Transform* parent, CloneMap& map,
                                    std::vector<SceneObject*>& created) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(original.name, PlayingScene(), *this)));
    SceneObject& copy = *objects.back();
    created.push_back(&copy);
    copy.activeSelf = original.activeSelf;
    copy.layer = original.layer;
    copy.hideFlags = original.hideFlags;
    map.Add(&original, &copy);

    Transform& t = copy.GetTransform();
    const Transform& ot = original.GetTransform();
    t.localPosition = ot.localPosition;
    t.localRotation = ot.localRotation;
    t.localScale = ot.localScale;
    t.parent = parent;
    if (parent) parent->children.push_back(&t);
    map.Add(&ot, &t);

    for (const auto& c : original.components) {
        // The copy already has its own transform, filled in and mapped above, so a second one must
        // not be added.
        if (c.get() == original.transform || c->destroyRequested) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner = &copy;
        map.Add(c.get(), cc.get());
        copy.components.push_back(std::move(cc));
    }
    for (const Transform* child : ot.Children()) CloneTree(child->GetSceneObject(), &t, map, created);
    return copy;
}

SceneObject& ObjectStore::Instantiate(const SceneObject& original, Transform* parent) {
    CloneMap map;
    std::vector<SceneObject*> created;
    SceneObject& root = CloneTree(original, parent, map, created);
    // Copied local values are right under a given parent, but a root has none. With plain parents,
    // an original at local x 2 under a parent at x 10 gives a root copy at x 12, not 2.
    if (!parent) {
        // A root clone takes the original's world placement.
        root.GetTransform().SetPosition(original.GetTransform().Position());
        root.GetTransform().SetRotation(original.GetTransform().Rotation());
    }
    // A separate pass, because a reference may point to a component cloned later in the tree; the
    // map must be complete first.
    for (SceneObject* o : created) {
        for (auto& c : o->components) {
            c->RemapReferences(map);
            OnComponentAttached(*c);
        }
    }
    // Lifecycle only once the whole tree exists, so Awake can see its siblings.
    if (root.ActiveInHierarchy()) {
        // Cleared directly so that SetActive has a real change from false to true to act on.
        root.activeSelf = false;
        root.SetActive(true);
    }
    return root;
}

void ObjectStore::DestroyImmediate(SceneObject& object) {
    if (removed.contains(&object)) return;
    if (Scene* s = PlayingScene(); s && object.ActiveInHierarchy()) {
        object.destroyRequested = true;
        object.NotifyActivation(false);
    }
    // Collect the subtree (without children removed earlier in a batch), then notify and detach.
    std::vector<SceneObject*> subtree{&object};
    // Goes by index because the list grows while it is walked; parents come before their children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->GetTransform().Children()) {
            if (!removed.contains(&child->GetSceneObject())) subtree.push_back(&child->GetSceneObject());
        }
    }
    for (SceneObject* o : subtree) {
        o->destroyRequested = true;
        removed.insert(o);
        for (auto& c : o->components) {
            c->destroyRequested = true;
            OnComponentDestroyed(*c);
        }
    }
    // Only the top object loses its parent link. The parent's own child list is cleaned in
    // ReleaseRemoved, so until then it still names this object.
    if (Transform* p = object.GetTransform().Parent()) {
        parentsOfRemoved.insert(p);
        object.GetTransform().parent = nullptr;
        Transform::Moved();
    }
    if (batchDepth == 0) ReleaseRemoved();
}

void ObjectStore::RemovalBatch::Release() {
    if (released) return;
    released = true;
    // Batches nest: with two open, ending one takes the depth from 2 to 1 and frees nothing;
    // ending the other frees everything.
    if (--store.batchDepth == 0) store.ReleaseRemoved();
}

void ObjectStore::ReleaseRemoved() {
    if (removed.empty()) return;
    const auto isRemoved = [this](const Transform* t) { return removed.contains(&t->GetSceneObject()); };
    for (Transform* parent : parentsOfRemoved) {
        // Must run before the objects are freed, since the test reads each child's scene object. A
        // parent that is itself removed needs no cleaning.
        if (!removed.contains(&parent->GetSceneObject())) std::erase_if(parent->children, isRemoved);
    }
    parentsOfRemoved.clear();
    // Taken out of the store first, freed after: a destructor that looks at the store finds it whole.
    std::vector<std::unique_ptr<SceneObject>> released;
    released.reserve(removed.size());
    for (std::unique_ptr<SceneObject>& o : objects) {
        if (removed.contains(o.get())) released.push_back(std::move(o));
    }
    std::erase(objects, nullptr);
    // Emptied before the destructors run, so a destruction started from one of them begins with an
    // empty set.
    removed.clear();
    released.clear();
}

}  // namespace Engine
