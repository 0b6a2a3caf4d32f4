#pragma once
// The playing scene and its frame.
//
// Tick(dt) does, in order: the pointer state for the frame, pending Start calls, every Update in creation order,
// fixed-step routine resumption (as many fixed steps as the frame covers), the routines waiting on frames, seconds and
// conditions, every LateUpdate, and the destruction of what was destroyed. The frame delta is the same for every step
// of a frame (the fixed step length inside fixed steps).

#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/object_store.h"
#include "engine/routine_scheduler.h"

namespace Engine {

class Scene final : public ObjectStore {
public:
    // The newest scene becomes the current one, which static helpers use.
    Scene();
    ~Scene() override;

    static Scene* Current();

    void Tick(float deltaTime);

    float DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    int64_t FrameCount() const { return frameCount; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds; }

    RoutineScheduler& Routines() { return routines; }
    // The scene's polled pointer, which its frontend feeds and its components read.
    Input& Pointer() { return pointer; }
    const Input& Pointer() const { return pointer; }

    // Destroyed at the end of the frame; the object reads as absent from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // First enabled component of T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : updateOrder) {
            if (!c || c->destroyRequested) continue;
            if (T* t = c->template As<T>(); t && c->IsActiveAndEnabled()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    // The same into a list the caller keeps, so that a search made at every press allocates
    // nothing once the list has room.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (Component* c : updateOrder) {
            if (!c || c->destroyRequested) continue;
            if (T* t = c->template As<T>(); t && c->IsActiveAndEnabled()) out.push_back(t);
        }
    }

    // The application was paused (true) or resumed (false): tells every live component.
    void NotifyApplicationPause(bool paused);

private:
    friend class SceneObject;
    friend class Component;

    Scene* PlayingScene() override { return this; }
    void OnComponentAttached(Component& c) override;
    void OnComponentDestroyed(Component& c) override;

    void Awaken(Component& c);
    void Disable(Component& c, bool stopRoutines = true);
    void RunStarts();
    void DestroyPending();
    // Drops the slots of destroyed components once they are half of the lists, so that the cost
    // per destroyed component stays constant.
    void CompactComponentLists();

    RoutineScheduler routines;
    Input pointer;
    std::vector<Component*> updateOrder;     // every component, creation order; destroyed become null
    std::vector<Component*> frameReceivers;  // those with Update or LateUpdate, creation order
    size_t destroyedSlots = 0;               // null entries in the two lists
    std::vector<Component*> pendingStarts;   // enabled, not yet started
    std::vector<SceneObject*> pendingObjects;
    std::vector<Component*> pendingComponents;
    Scene* previous = nullptr;
    float deltaTime = 0;
    double time = 0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    bool tearingDown = false;
};

}  // namespace Engine
