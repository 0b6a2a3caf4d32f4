#pragma once
// One "level_result" event for designers per level the player finished or left: a scene
// component beside the game manager and the player's comforts. It reports, beside the fixed
// events and without changing them:
//
//   level     the level's number
//   result    "finished", or "abandoned" when another level was started (a replay chosen from
//             the map, progress reset) or the game closed before the level was finished
//   swipes    the swipes of the line of play at the end (an undone swipe no longer counts)
//   par       the level's par, when it has one
//   hints     hints given, undos, restarts: during this attempt of the level
//   seconds   time played on the level, summed over its frames (a completion sequence and a
//             paused game do not count)
//   replay    whether it was a replay of a finished level
//
// A restart, or the same level again, continues the attempt; any other run starts a new one.

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/game_manager.h"
#include "game/play_comforts.h"

namespace Game {

class LevelResultReport final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(LevelResultReport, Engine::Component);

    static constexpr const char* EventName = "level_result";

    // Scene references, set by the scene assembly before the component wakes.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<PlayComforts> comforts;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The game closes (a scene's teardown calls no OnDestroy): the level being played was left.
    void GameClosing();

private:
    struct Attempt {
        int32_t level = 0;
        bool replay = false;
        std::optional<int32_t> par;
        int32_t swipes = 0;
        int32_t hints = 0;
        int32_t undos = 0;
        int32_t restarts = 0;
        double seconds = 0;
    };

    void OnLevelRunStarted();
    void OnLevelCompleted();
    void Report(const Attempt& played, const char* result);

    std::optional<Attempt> attempt;
    Engine::SubscriptionId runStartedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
    Engine::SubscriptionId hintSubscription = 0;
};

}  // namespace Game
