#pragma once
// One process-wide pool of scene objects. Instead of cloning a piece from its template and
// destroying it after use, the game pulls it from the pool and pushes it back. A pooled object
// is inactive, detached from its parent and hidden from the hierarchy; a pull hands it out
// again, active, before a new clone is made. Stacks are last-in first-out.
//
// Objects cloned from a template object are pooled under their template (keyed by the instance
// id of the template's root); everything else is pooled under the type argument of its push.
// T is a component type or Engine::SceneObject itself.
//
// The pool holds non-owning references: an object destroyed while pooled (its scene went away,
// say) is skipped and dropped when it is met, never handed out or touched.
//
// Decided here:
// - An object is in the pool at most once: a push of an object that is already pooled, under
//   any key, only warns. That check comes before the capacity check, so a full pool never
//   destroys an object that it holds.
// - When the pool reads full, entries of destroyed objects are dropped first (looked for only
//   when some object was destroyed since the last look); only if it is still full is the pushed
//   object destroyed.
// - "Pool is full. Destroying Object." is logged for the first object a full pool destroys, then
//   only at the 10th, 100th, 1000th... (with that count) until the pool stores one again.
// - A pull by template with an empty template logs "Object you try to instantiate is null." and
//   returns nothing, like the array form.
// - A pull that finds on top of a stack an object without a T (one template pooled under two
//   kinds) leaves it pooled and goes on as if that stack were empty.
// - Every store of an object logs the switchable "Object Pushed." line.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "utilities/coroutine_utils.h"

namespace Utilities {

class ObjectPool {
public:
    static constexpr int32_t kMaxObjectsCount = 10000;

    // Pull by template: a pooled clone of that template, else a pooled object of type T, else a
    // new clone. The result keeps the placement it had when it was pushed; the caller places it.
    template <class T>
    static T* PullOrCreate(const T* templateObject);
    // amount <= 0 returns nothing, silently; an empty template logs an error and returns nothing.
    template <class T>
    static std::vector<T*> PullOrCreate(const T* templateObject, int32_t amount);
    // Pull by type: a pooled object pushed as a T (renamed to name), else a new object called
    // name with a fresh T.
    template <class T>
    static T* PullOrCreate(const std::string& name);
    // Pull by type, named after T: "FieldEntity" gives "Field Entity".
    template <class T>
    static T* PullOrCreate();
    template <class T>
    static std::vector<T*> PullOrCreate(int32_t amount);

    template <class T>
    static void Push(T* object);
    template <class T>
    static void Push(const std::vector<T*>& objects);
    template <class T>
    static void PushOnNextFrame(T* object);
    template <class T>
    static void PushDelayed(T* object, float time);
    // Stores the object under templateKey without any check; the caller vouches that it is a
    // live object, not a template, not pooled yet, and that the pool has room.
    template <class T>
    static void PushUnsafe(T* object, int32_t templateKey);

    static bool IsLoggingEnabled();
    // Switches the "Object Pushed.", "Object Pulled." and "Object Created." lines.
    static void SetIsLoggingEnabled(bool enabled);
    // Objects held in all stacks together.
    static int32_t CurrentObjectsCount();
    static int32_t MaxObjectsCount() { return kMaxObjectsCount; }

    // Forgets everything the pool holds. Only test fixtures call this, so that each test starts
    // from an empty pool; the game never resets the pool.
    static void ResetForTests();

private:
    using Predicate = bool (*)(const Engine::SceneObject&);

    template <class T>
    static const Engine::SceneObject& SceneObjectOf(const T& object) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return object;
        } else {
            return object.GetSceneObject();
        }
    }
    template <class T>
    static Engine::SceneObject& SceneObjectOf(T& object) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return object;
        } else {
            return object.GetSceneObject();
        }
    }
    template <class T>
    static T* As(Engine::SceneObject& object) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return &object;
        } else {
            return object.GetComponent<T>();
        }
    }
    // The key of objects pooled by type, and the name of those made by type.
    template <class T>
    static const Engine::ComponentKind& KindOf() {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return kSceneObjectKind;
        } else {
            return T::kind;
        }
    }
    static constexpr Engine::ComponentKind kSceneObjectKind{"SceneObject"};
    template <class T>
    static bool Carries(const Engine::SceneObject& object) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return true;
        } else {
            return object.GetComponent<T>() != nullptr;
        }
    }

    static Engine::InstanceId TemplateKey(const Engine::SceneObject& object);
    static Engine::SceneObject* PopTemplated(Engine::InstanceId key, Predicate carries);
    static Engine::SceneObject* PopTyped(const Engine::ComponentKind& type, Predicate carries);
    static void HandOut(Engine::SceneObject& object);
    static void RecordPulled(Engine::InstanceId key, Engine::InstanceId objectId);
    static Engine::SceneObject& Clone(const Engine::SceneObject& source);
    static Engine::SceneObject& CreateEmpty(const std::string& name);
    static void PushObject(Engine::SceneObject* object, const Engine::ComponentKind& type);
    static void PushObjectUnsafe(Engine::SceneObject* object, Engine::InstanceId key);
    static void LogPulled(const Engine::SceneObject& object);
    static void LogCreated(const Engine::SceneObject& object);
    static void LogNullTemplate();
    static void LogBadAmount();
    static std::string TypeName(const Engine::ComponentKind& type);
};

template <class T>
T* ObjectPool::PullOrCreate(const T* templateObject) {
    if (!templateObject) {
        LogNullTemplate();
        return nullptr;
    }
    const Engine::SceneObject& source = SceneObjectOf(*templateObject);
    const Engine::InstanceId key = TemplateKey(source);
    Engine::SceneObject* pooled = PopTemplated(key, &Carries<T>);
    if (!pooled) pooled = PopTyped(KindOf<T>(), &Carries<T>);
    T* result = nullptr;
    if (pooled) {
        HandOut(*pooled);
        result = As<T>(*pooled);
        LogPulled(*pooled);
    } else {
        Engine::SceneObject& clone = Clone(source);
        result = As<T>(clone);
        LogCreated(clone);
    }
    if (source.IsTemplate() && result) RecordPulled(key, TemplateKey(SceneObjectOf(*result)));
    return result;
}

template <class T>
std::vector<T*> ObjectPool::PullOrCreate(const T* templateObject, int32_t amount) {
    if (amount <= 0) return {};
    if (!templateObject) {
        LogNullTemplate();
        return {};
    }
    std::vector<T*> out;
    out.reserve(static_cast<size_t>(amount));
    for (int32_t i = 0; i < amount; ++i) out.push_back(PullOrCreate(templateObject));
    return out;
}

template <class T>
T* ObjectPool::PullOrCreate(const std::string& name) {
    if (Engine::SceneObject* pooled = PopTyped(KindOf<T>(), &Carries<T>)) {
        HandOut(*pooled);
        pooled->SetName(name);
        return As<T>(*pooled);
    }
    Engine::SceneObject& created = CreateEmpty(name);
    if constexpr (std::is_same_v<T, Engine::SceneObject>) {
        return &created;
    } else {
        return &created.AddComponent<T>();
    }
}

template <class T>
T* ObjectPool::PullOrCreate() {
    return PullOrCreate<T>(TypeName(KindOf<T>()));
}

template <class T>
std::vector<T*> ObjectPool::PullOrCreate(int32_t amount) {
    if (amount <= 0) {
        LogBadAmount();
        return {};
    }
    const std::string name = TypeName(KindOf<T>());
    std::vector<T*> out;
    out.reserve(static_cast<size_t>(amount));
    for (int32_t i = 0; i < amount; ++i) out.push_back(PullOrCreate<T>(name));
    return out;
}

template <class T>
void ObjectPool::Push(T* object) {
    PushObject(object ? &SceneObjectOf(*object) : nullptr, KindOf<T>());
}

template <class T>
void ObjectPool::Push(const std::vector<T*>& objects) {
    for (T* object : objects) Push(object);
}

template <class T>
void ObjectPool::PushOnNextFrame(T* object) {
    // By reference that can tell: an object destroyed in the meantime arrives as nothing.
    const Engine::Ref<T> ref(object);
    CoroutineUtils::Start(
        CoroutineUtils::ExecuteAfter([ref] { Push<T>(ref.Get()); }, Engine::WaitInstruction::NextFrame()));
}

template <class T>
void ObjectPool::PushDelayed(T* object, float time) {
    const Engine::Ref<T> ref(object);
    CoroutineUtils::Start(CoroutineUtils::Delay(time, [ref] { Push<T>(ref.Get()); }));
}

template <class T>
void ObjectPool::PushUnsafe(T* object, int32_t templateKey) {
    PushObjectUnsafe(object ? &SceneObjectOf(*object) : nullptr, templateKey);
}

}  // namespace Utilities
