#include "engine/scene.h"

#include "engine/picture_activity.h"
#include "engine/time.h"

#include <algorithm>

#include "engine/input.h"

namespace Engine {
namespace {
Scene* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // a long frame does not spiral into catch-up
}  // namespace

Scene::Scene() : previous(current) {
    current = this;
    Time::currentDelta = &deltaTime;
}

Scene::~Scene() {
    tearingDown = true;
    // Routine frames go first: their locals may point at components. Teardown runs no
    // lifecycle calls; C++ destructors release what components hold.
    routines.Shutdown();
    updateOrder.clear();
    if (current == this) {
        current = previous;
        Time::currentDelta = previous ? &previous->deltaTime : nullptr;
    }
}

Scene* Scene::Current() { return current; }

void Scene::OnComponentAttached(Component& c) {
    PictureActivity::Note();
    c.updateSlot = updateOrder.size();
    updateOrder.push_back(&c);
    if (c.receivesUpdate || c.receivesLateUpdate) {
        c.frameSlot = frameReceivers.size();
        frameReceivers.push_back(&c);
    }
}

void Scene::OnComponentDestroyed(Component& c) {
    if (tearingDown) return;
    routines.StopAll(&c);
    if (c.awoken) c.OnDestroy();
    if (c.updateSlot < updateOrder.size() && updateOrder[c.updateSlot] == &c) {
        updateOrder[c.updateSlot] = nullptr;
        ++destroyedSlots;
    }
    if ((c.receivesUpdate || c.receivesLateUpdate) && c.frameSlot < frameReceivers.size() &&
        frameReceivers[c.frameSlot] == &c) {
        frameReceivers[c.frameSlot] = nullptr;
    }
    // Only a component still waiting for its Start is in that list.
    if (c.startQueued) std::replace(pendingStarts.begin(), pendingStarts.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::CompactComponentLists() {
    if (destroyedSlots * 2 < updateOrder.size()) return;
    std::erase(updateOrder, nullptr);
    for (size_t k = 0; k < updateOrder.size(); ++k) updateOrder[k]->updateSlot = k;
    std::erase(frameReceivers, nullptr);
    for (size_t k = 0; k < frameReceivers.size(); ++k) frameReceivers[k]->frameSlot = k;
    destroyedSlots = 0;
}

void Scene::Awaken(Component& c) {
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    if (c.enabled && !c.enabledNotified && c.GetSceneObject().ActiveInHierarchy() && !c.destroyRequested) {
        c.enabledNotified = true;
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            pendingStarts.push_back(&c);
        }
        c.OnEnable();
    }
}

void Scene::Disable(Component& c, bool stopRoutines) {
    if (stopRoutines) routines.StopAll(&c);
    if (c.enabledNotified) {
        c.enabledNotified = false;
        c.OnDisable();
    }
}

// Start runs once, before the first Update, for components that were enabled by then. One that
// was disabled again before its turn waits in the list until it is enabled.
void Scene::RunStarts() {
    if (pendingStarts.empty()) return;
    std::vector<Component*> due;
    due.swap(pendingStarts);
    for (Component* c : due) {
        if (!c || c->started || c->destroyRequested) continue;
        if (!c->enabledNotified) {
            pendingStarts.push_back(c);
            continue;
        }
        c->started = true;
        c->startQueued = false;
        if (Routine r = c->Start()) c->StartRoutine(std::move(r));
    }
}

void Scene::Tick(float dt) {
    pointer.BeginFrame();  // the pointer holds still for the whole frame
    ++frameCount;
    deltaTime = dt;
    time += dt;
    routines.BeginFrame(time);

    RunStarts();

    const size_t count = frameReceivers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameReceivers[i];
        if (c && c->receivesUpdate && c->started && c->enabledNotified && !c->destroyRequested) c->Update();
    }

    if (fixedDeltaTime > 0) {
        int steps = 0;
        while (fixedTime + fixedDeltaTime <= time && steps < kMaxFixedStepsPerFrame) {
            fixedTime += fixedDeltaTime;
            deltaTime = fixedDeltaTime;
            routines.ResumeFixedStep(fixedTime);
            ++steps;
        }
        if (steps == kMaxFixedStepsPerFrame) fixedTime = time;
        deltaTime = dt;
    }
    routines.ResumeFrame(time);

    for (size_t i = 0; i < frameReceivers.size(); ++i) {
        Component* c = frameReceivers[i];
        if (c && c->receivesLateUpdate && c->started && c->enabledNotified && !c->destroyRequested) c->LateUpdate();
    }

    DestroyPending();
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested) return;
    PictureActivity::Note();
    object.destroyRequested = true;
    pendingObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested || &component == &component.GetTransform()) return;
    component.destroyRequested = true;
    pendingComponents.push_back(&component);
}

void Scene::DestroyPending() {
    if (pendingObjects.empty() && pendingComponents.empty()) return;
    // Objects destroyed here are released together at the end, in one pass over the store.
    RemovalBatch batch(*this);
    // Destruction callbacks may destroy more; loop until nothing is pending.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        std::vector<Component*> comps = std::move(pendingComponents);
        pendingComponents.clear();
        for (Component* c : comps) {
            SceneObject& o = c->GetSceneObject();
            c->destroyRequested = false;  // let Disable run its notification
            Disable(*c);
            c->destroyRequested = true;
            OnComponentDestroyed(*c);
            std::erase_if(o.components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<SceneObject*> objs = std::move(pendingObjects);
        pendingObjects.clear();
        for (SceneObject* o : objs) {
            // Skip objects already removed with a destroyed parent.
            if (batch.Holds(*o)) continue;
            o->destroyRequested = false;
            DestroyImmediate(*o);
        }
    }
    batch.Release();
    CompactComponentLists();
}

void Scene::NotifyApplicationPause(bool paused) {
    const size_t count = updateOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateOrder[i];
        if (c && !c->destroyRequested && c->awoken) c->OnApplicationPause(paused);
    }
}

}  // namespace Engine
