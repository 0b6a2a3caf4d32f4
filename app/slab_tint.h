#pragma once
// The slabs under the floor tiles take their own colour, a saturated mid tone of the tiles' hue,
// so the board reads as light tiles on a coloured base. The board's generator colours its slabs
// with the tiles' colour; whenever a level's board is built (a run, or an undo that builds it
// again), this gives them slabColor instead.
// Drawing only: the slabs' material belongs to that level and goes with it.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "game/game_manager.h"

namespace App {

class SlabTint final : public Engine::Component {
public:
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Rgba slabColor{1, 1, 1, 1};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelBuilt();

    Engine::SubscriptionId builtSubscription = 0;
};

}  // namespace App
