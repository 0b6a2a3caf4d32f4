#pragma once
// A component of which the game uses one instance, found in the scene or made on first use.
//
//   class ScoreBoard : public Utilities::Patterns::MonoSingleton<ScoreBoard> {
//   public:
//       EDGEFALL_COMPONENT_KIND(ScoreBoard, MonoSingleton<ScoreBoard>);
//       ...
//   };
//   ScoreBoard* board = ScoreBoard::Instance();
//
// The lookup holds a lock per T, so that concurrent first reads create at most one instance.
// The lock is recursive: creating the instance runs its Awake, which may read Instance again.
// Once an instance of T has been destroyed, Instance returns null for the rest of the run (the
// application is going away; a new instance made then would outlive it).

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace Utilities::Patterns {

// The qualified name of a type, as "Game::UIManager".
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t begin = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", begin);
    return signature.substr(begin, end - begin);
}

template <class T>
class MonoSingleton : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(MonoSingleton, Engine::Component);

    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(LockObject);
        if (T* live = instance.Get()) return live;
        Engine::Scene* scene = Engine::Scene::Current();
        if (!scene) return nullptr;
        instance = scene->FindObjectOfType<T>();
        // With two or more in the scene the first one serves and none is made.
        if (!instance && scene->FindObjectsOfType<T>().size() < 2) {
            Engine::SceneObject& object = scene->CreateObject("");
            T& created = object.AddComponent<T>();
            // Awake may already have looked the new instance up; either way it is this one.
            instance = &created;
            object.SetName("(singleton) " + std::string(TypeName<T>()));
            object.MarkKeepAcrossSceneLoads();
        }
        return instance.Get();
    }

    static void Initialize() {
        T* found = Instance();
        std::lock_guard<std::recursive_mutex> guard(LockObject);
        instance = found;
    }

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    inline static Engine::Ref<T> instance;
    inline static std::recursive_mutex LockObject;
    inline static std::atomic<bool> applicationIsQuitting = false;
};

}  // namespace Utilities::Patterns
