#include "utilities/object_pool.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "engine/programmer_error.h"
#include "engine/scene.h"
#include "utilities/string_utils.h"

namespace Utilities {
namespace {

constexpr const char* kPrefix = "Object Pool: ";
// Pooled objects are hidden from the hierarchy (an editor view; no effect on play).
constexpr bool kShowPulledObjectsInHierarchy = false;

struct Pooled {
    Engine::InstanceId id;
    Engine::Ref<Engine::SceneObject> object;
};
using Stack = std::vector<Pooled>;

struct PoolState {
    // Pooled objects not handed out from a template object, by the type argument of their push.
    std::map<const Engine::ComponentKind*, Stack> pushedObjectsType;
    // Pooled clones of template objects, by template key.
    std::map<Engine::InstanceId, Stack> pushedObjects;
    // For every object ever handed out from a template object, the template key it came from
    // (the first one, should it ever come from two). Never shrinks: a reused object is found
    // again on every push.
    std::map<Engine::InstanceId, Engine::InstanceId> pulledObjects;
    // Instance ids of every object in a stack, so that no object is pooled twice. Nodes of ids
    // that leave are kept for the next ids that come, so steady pulling and pushing allocates
    // nothing here.
    std::set<Engine::InstanceId> pooledIds;
    std::vector<std::set<Engine::InstanceId>::node_type> spareIdNodes;
    int32_t currentObjectsCount = 0;
    bool isLoggingEnabled = false;
    // Engine::Object::DestroyedCount() when entries of destroyed objects were last dropped: a
    // full pool looks through its stacks again only once something has been destroyed since.
    uint64_t destroyedAtLastDrop = UINT64_MAX;
    // Objects destroyed by pushes into the full pool since it last stored one.
    int64_t destroyedWhileFull = 0;
};

PoolState& CurrentPool() {
    static PoolState state;
    return state;
}

std::string Describe(const Engine::SceneObject& object) {
    return "Object Name = " + object.Name() + ", ID = " + std::to_string(object.GetInstanceID());
}

// The switchable lines are built only when they are switched on.
template <class MakeMessage>
void LogSwitchable(MakeMessage makeMessage) {
    if (CurrentPool().isLoggingEnabled) Engine::Log::Info(kPrefix + makeMessage());
}

void Forget(const Pooled& entry) {
    PoolState& s = CurrentPool();
    if (auto node = s.pooledIds.extract(entry.id)) s.spareIdNodes.push_back(std::move(node));
    --s.currentObjectsCount;
}

void Remember(Engine::InstanceId id) {
    PoolState& s = CurrentPool();
    if (s.spareIdNodes.empty()) {
        s.pooledIds.insert(id);
        return;
    }
    auto node = std::move(s.spareIdNodes.back());
    s.spareIdNodes.pop_back();
    node.value() = id;
    s.pooledIds.insert(std::move(node));
}

// Pops the top live object of the stack if it carries what the caller wants; entries of
// destroyed objects met on the way are dropped.
Engine::SceneObject* PopLive(Stack& stack, bool (*carries)(const Engine::SceneObject&)) {
    while (!stack.empty()) {
        const Pooled top = stack.back();
        Engine::SceneObject* object = top.object.Get();
        if (object && !carries(*object)) return nullptr;
        stack.pop_back();
        Forget(top);
        if (object) return object;
    }
    return nullptr;
}

void DropDestroyedEntries(Stack& stack) {
    std::erase_if(stack, [](const Pooled& entry) {
        if (entry.object) return false;
        Forget(entry);
        return true;
    });
}

void DropDestroyedEntries() {
    PoolState& s = CurrentPool();
    for (auto& [type, stack] : s.pushedObjectsType) DropDestroyedEntries(stack);
    for (auto& [key, stack] : s.pushedObjects) DropDestroyedEntries(stack);
}

bool IsPowerOfTen(int64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// What every pooled object goes through: it leaves play, detached and hidden.
void Retire(Engine::SceneObject& object) {
    object.GetTransform().SetParent(nullptr, true);
    if (!kShowPulledObjectsInHierarchy) object.SetHideFlags(object.HideFlags() | Engine::HideFlags::HideInHierarchy);
    object.SetActive(false);
}

void Store(Stack& stack, Engine::SceneObject& object) {
    PoolState& s = CurrentPool();
    LogSwitchable([&] { return "Object Pushed. " + Describe(object); });
    stack.push_back({object.GetInstanceID(), &object});
    Remember(object.GetInstanceID());
    ++s.currentObjectsCount;
}

}  // namespace

bool ObjectPool::IsLoggingEnabled() { return CurrentPool().isLoggingEnabled; }

void ObjectPool::SetIsLoggingEnabled(bool enabled) { CurrentPool().isLoggingEnabled = enabled; }

int32_t ObjectPool::CurrentObjectsCount() { return CurrentPool().currentObjectsCount; }

void ObjectPool::ResetForTests() {
    const bool logging = CurrentPool().isLoggingEnabled;
    CurrentPool() = PoolState();
    CurrentPool().isLoggingEnabled = logging;
}

Engine::InstanceId ObjectPool::TemplateKey(const Engine::SceneObject& object) {
    const Engine::Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetSceneObject().GetInstanceID();
}

Engine::SceneObject* ObjectPool::PopTemplated(Engine::InstanceId key, Predicate carries) {
    PoolState& s = CurrentPool();
    auto it = s.pushedObjects.find(key);
    return it == s.pushedObjects.end() ? nullptr : PopLive(it->second, carries);
}

Engine::SceneObject* ObjectPool::PopTyped(const Engine::ComponentKind& type, Predicate carries) {
    PoolState& s = CurrentPool();
    auto it = s.pushedObjectsType.find(&type);
    return it == s.pushedObjectsType.end() ? nullptr : PopLive(it->second, carries);
}

void ObjectPool::HandOut(Engine::SceneObject& object) {
    object.SetHideFlags(object.HideFlags() & ~Engine::HideFlags::HideInHierarchy);
    object.SetActive(true);
}

void ObjectPool::RecordPulled(Engine::InstanceId key, Engine::InstanceId objectId) {
    CurrentPool().pulledObjects.try_emplace(objectId, key);
}

Engine::SceneObject& ObjectPool::Clone(const Engine::SceneObject& source) {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) Engine::ProgrammerError<std::logic_error>("there is no scene to clone into");
    return scene->Instantiate(source);
}

Engine::SceneObject& ObjectPool::CreateEmpty(const std::string& name) {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) Engine::ProgrammerError<std::logic_error>("there is no scene to create objects in");
    return scene->CreateObject(name);
}

void ObjectPool::PushObject(Engine::SceneObject* object, const Engine::ComponentKind& type) {
    if (!object) {
        Engine::Log::Error(std::string(kPrefix) + "Object you try to push is null.");
        return;
    }
    if (object->IsTemplate()) {
        Engine::Log::Error(std::string(kPrefix) + "Object you try to push is a prefab. (" + object->Name() + ")");
        return;
    }
    PoolState& s = CurrentPool();
    if (s.pooledIds.contains(object->GetInstanceID())) {
        Retire(*object);
        Engine::Log::Warning(std::string(kPrefix) + "Object you try to push is already in pool. " + Describe(*object));
        return;
    }
    if (s.currentObjectsCount >= kMaxObjectsCount && s.destroyedAtLastDrop != Engine::Object::DestroyedCount()) {
        DropDestroyedEntries();
        s.destroyedAtLastDrop = Engine::Object::DestroyedCount();
    }
    if (s.currentObjectsCount >= kMaxObjectsCount) {
        // Once per full spell, then at every power of ten: a level of thousands of pieces says
        // so in a few lines, not in one line per piece.
        const int64_t destroyed = ++s.destroyedWhileFull;
        if (destroyed == 1) {
            Engine::Log::Info(std::string(kPrefix) + "Pool is full. Destroying Object.");
        } else if (IsPowerOfTen(destroyed)) {
            Engine::Log::Info(std::string(kPrefix) + "Pool is full. Destroying Object. (" + std::to_string(destroyed) +
                              " objects destroyed since it filled)");
        }
        object->GetScene()->Destroy(*object);
        return;
    }
    s.destroyedWhileFull = 0;
    // Deactivation runs the object's OnDisable, which may use the pool: look the stacks up after.
    Retire(*object);
    if (auto it = s.pulledObjects.find(object->GetInstanceID()); it != s.pulledObjects.end()) {
        Store(s.pushedObjects[it->second], *object);
    } else {
        Store(s.pushedObjectsType[&type], *object);
    }
}

void ObjectPool::PushObjectUnsafe(Engine::SceneObject* object, Engine::InstanceId key) {
    if (!object) return;
    Retire(*object);
    Store(CurrentPool().pushedObjects[key], *object);
}

void ObjectPool::LogPulled(const Engine::SceneObject& object) {
    LogSwitchable([&] { return "Object Pulled. Object Name = " + object.Name(); });
}

void ObjectPool::LogCreated(const Engine::SceneObject& object) {
    LogSwitchable([&] { return "Object Created. Object Name = " + object.Name(); });
}

void ObjectPool::LogNullTemplate() {
    Engine::Log::Error(std::string(kPrefix) + "Object you try to instantiate is null.");
}

void ObjectPool::LogBadAmount() { Engine::Log::Info(std::string(kPrefix) + "Objects create amount <= 0"); }

std::string ObjectPool::TypeName(const Engine::ComponentKind& type) { return StringUtils::AddSpaces(type.name); }

}  // namespace Utilities
