#pragma once
// Identity and liveness of everything that lives in a scene. Each object gets a 32-bit instance
// id that is never reused in the process, and a slot in a liveness table. References held by
// game code (Ref<T>) carry the slot and its generation, so a destroyed object reads as absent
// instead of dangling, at the cost of one array read.

#include <cstddef>
#include <cstdint>

namespace Engine {

using InstanceId = int32_t;

class Object {
public:
    Object();
    // A copy is a new object: fresh id, fresh slot.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    InstanceId GetInstanceID() const { return instanceId; }
    uint32_t LifeSlot() const { return slot; }
    uint32_t LifeGeneration() const { return generation; }

    // Inline on purpose: every Ref read asks it, tweens once per frame each.
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        return slot < generationCount && generations[slot] == generation;
    }
    // Number of live objects in the process (for soak tests and leak checks).
    static size_t LiveCount();
    // Number of objects destroyed so far in the process: unchanged means no reference has gone
    // absent since it was last read.
    static uint64_t DestroyedCount();

private:
    void Register();

    // A plain view of the liveness table (zero-initialised before any constructor runs, so safe
    // during static initialisation); object.cpp owns the storage and keeps the view current.
    static inline const uint32_t* generations = nullptr;
    static inline size_t generationCount = 0;
    friend struct LifeTableView;

    InstanceId instanceId;
    uint32_t slot;
    uint32_t generation;
};

// A non-owning reference that can tell that its object was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) {
            slot = object->LifeSlot();
            generation = object->LifeGeneration();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (ptr && Object::IsAlive(slot, generation)) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the reference was set and its object has since been destroyed.
    bool IsDestroyed() const { return ptr && !Object::IsAlive(slot, generation); }
    // Identity of the referenced object, valid even after destruction.
    T* Raw() const { return ptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr == b.ptr && a.generation == b.generation; }

private:
    T* ptr = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace Engine
