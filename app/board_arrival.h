#pragma once
// A new board arrives rather than simply appearing: when the next level is built, its floor
// tiles spread over their slabs from each cell's centre, one diagonal of the grid a little after
// the other, while the level bar fades in. Restarts and undos rebuild the same board and show it at once, and so does
// reduced motion.
//
// Drawing only: the tiles' scale is nothing the rules read, and the board's generator sets it
// again whenever it takes a tile from the pool, so an arrival cut short leaves nothing behind.

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "game/field_part.h"
#include "game/game_manager.h"
#include "ui/ui_manager.h"

namespace App {

class BoardArrival final : public Engine::Component {
public:
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<UI::UIManager> uiManager;
    // One tile's growth, and the delay from one diagonal of the grid to the next.
    float growSeconds = 0.22f;
    float stepSeconds = 0.035f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool Arriving() const { return !tiles.empty(); }

private:
    struct Tile {
        Engine::Ref<Game::FieldPart> part;
        Engine::Vec3 scale;
        float start;
    };

    void OnLevelRunStarted();
    void Place();

    int32_t lastLevel = 0;
    float clock = 0;
    std::vector<Tile> tiles;
    Engine::SubscriptionId runStartedSubscription = 0;
};

}  // namespace App
