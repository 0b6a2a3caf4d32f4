#pragma once
// Teaches the first levels without words: an arrow glides from the player block along the next
// swipe of a shortest solution, as the level's hint map (PlayComforts::ShortestSwipe) knows it.
//
// - On level 1 the arrow shows from the start until the player's first swipe.
// - On levels 1 to lastHintLevel it shows again after idleSeconds without input (no pointer held,
//   the block at rest); any press or move hides it and starts the wait again.
// - Once the player has finished lastHintLevel it never shows again: that is kept in the store
//   under RetiredKey, so a later session and a replay of those levels stay quiet.
// - It never shows during a completion sequence, while the settings panel is open, or when the
//   level can no longer be completed (the restart button hints then).
// - A hint the player asked for (PlayComforts::ShownHint) shows on the same arrow, on any level
//   and in place of the teaching one, until the block moves.

#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/game_manager.h"
#include "game/hint.h"
#include "game/input_manager.h"
#include "game/play_comforts.h"
#include "ui/swipe_arrow.h"

namespace Game {

class SwipeHint final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(SwipeHint, Engine::Component);

    static constexpr const char* RetiredKey = "SwipeHintsRetired";

    // Scene references and designer values, set by the scene assembly before the component wakes.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<InputManager> inputManager;
    Engine::Ref<PlayComforts> comforts;
    Engine::Ref<UI::SwipeArrow> arrow;
    int32_t lastHintLevel = 3;
    float idleSeconds = 6;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool Retired() const;

private:
    void OnLevelCompleted();
    void OnLevelRunStarted();
    bool Wanted() const;
    void ShowFrom(const LevelController& level);
    void ShowSwipe(const LevelController& level, Rules::Swipe swipe);
    void Hide();

    // The number of the level the last run belonged to.
    int32_t runLevel = 0;
    // The block has moved on this level (in any of its runs).
    bool swiped = false;
    float idle = 0;
    Engine::SubscriptionId completedSubscription = 0;
    Engine::SubscriptionId runStartedSubscription = 0;
};

}  // namespace Game
