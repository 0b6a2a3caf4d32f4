#pragma once
// One board gives way to the next rather than simply being replaced. When a level is completed,
// its floor tiles draw in towards each cell's centre, one diagonal of the grid a little after the
// other, the slabs under them follow, and the player block shrinks away, in the part of the completion sequence after
// the text's hold, so that the board is gone when the next one is built. The new board's tiles then spread over their
// slabs from each cell's centre, diagonal after diagonal, while the level bar fades in. Restarts and undos rebuild the
// same board and show it at once, and so does reduced motion, both ways.
//
// Drawing only: the tiles' and the block's scale is nothing the rules read, and the generators
// set it again whenever they take a piece from the pool, so a transition cut short leaves nothing
// behind.

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "game/field_part.h"
#include "game/game_manager.h"
#include "ui/ui_manager.h"

namespace App {

class BoardTransition final : public Engine::Component {
public:
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<UI::UIManager> uiManager;
    // One tile's growth or shrinking, and the delay from one diagonal of the grid to the next.
    float growSeconds = 0.22f;
    float stepSeconds = 0.035f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool Arriving() const { return !tiles.empty() && !leaving; }
    bool Leaving() const { return !tiles.empty() && leaving; }

private:
    struct Tile {
        Engine::Ref<Game::FieldPart> part;
        Engine::Vec3 scale;
        float start;
        // Shrinks on every axis (the block) rather than across the board's plane only (a tile).
        bool whole = false;
    };

    void OnLevelRunStarted();
    void OnLevelCompleted();
    void Place();

    int32_t lastLevel = 0;
    float clock = 0;
    bool leaving = false;
    std::vector<Tile> tiles;
    Engine::SubscriptionId runStartedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
};

}  // namespace App
