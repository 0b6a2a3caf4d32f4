#pragma once
// One board gives way to the next rather than simply being replaced. When a level is completed,
// its cells (each floor tile with the slab under it) draw in towards their centres, one diagonal
// of the grid a little after the other, and the player block shrinks away, in the part of the
// completion sequence after the text's hold; the cells stop at handoverScale of their size as the
// next level is built, and the next board's cells grow out from that same share, diagonal after
// diagonal, while the level bar fades in. So a board is on screen in every frame, even the one in
// which the bar has faded out. Restarts and undos rebuild the same board and show it at once, and
// so does reduced motion, both ways.
//
// Drawing only: the cells' and the block's scale is nothing the rules read, and the generators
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
    EDGEFALL_COMPONENT_KIND(BoardTransition, Engine::Component);

    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<UI::UIManager> uiManager;
    // One cell's growth or shrinking, and the delay from one diagonal of the grid to the next, in
    // seconds; the share of its size at which a leaving cell stops and an arriving one starts.
    float cellSeconds = 0.2f;
    float diagonalSeconds = 0.03f;
    float handoverScale = 0.35f;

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
        // Where it ends, as a share of its size.
        float end;
        // Shrinks on every axis (the block) rather than across the board's plane only (a cell).
        bool whole = false;
    };

    void OnLevelRunStarted();
    void OnLevelCompleted();
    // Every tile and slab of the level, starting diagonal after diagonal from `begin`.
    void AddCells(const Game::LevelController& level, float begin, float step);
    void Place();

    int32_t lastLevel = 0;
    float clock = 0;
    // The leaving board's change of one cell, fitted into the sequence's window.
    float shrinkSeconds = 0;
    bool leaving = false;
    std::vector<Tile> tiles;
    Engine::SubscriptionId runStartedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
};

}  // namespace App
