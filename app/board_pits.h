#pragma once
// Dark pits in the board's holes. Where a layout has no tile inside the board's grid, the
// background must not show through: a pit with inner walls that darken towards its floor stands
// there instead, so a cube pushed in visibly drops into it (and is hidden by its floor, which
// lies just above the slab's bottom).
//
// A scene component beside the game manager: whenever another level run is built (a level
// started, restarted or undone), the pits of the old board go and those of the new one come.
// The game manager's event says so; a new level's controller may well sit where the old one's
// did in memory, so comparing them would miss a change.
// A hole on the board's edge has no slab beside it on the outside: its pit would show as a dark
// notch cut through the board's side. There a wall in the slabs' material closes the pit, so the
// side runs on unbroken and a thin rim of it frames the pit from above.
// Pits are drawing only; no rule of the game sees them.

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "game/game_manager.h"

namespace App {

class BoardPits final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(BoardPits, Engine::Component);

    Engine::Ref<Game::GameManager> gameManager;
    // The walls' colour at the rim and at the floor.
    Engine::Rgba rimColor{0.2f, 0.4f, 0.5f, 1};
    Engine::Rgba floorColor{0.05f, 0.1f, 0.15f, 1};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelRunStarted();
    void Build(const Game::LevelController& level, float slabHeight);
    Engine::SceneObject* Pit(size_t index);
    Engine::SceneObject* Wall(size_t index);
    void Clear();
    std::shared_ptr<Engine::Material> Material();

    Engine::SubscriptionId runStartedSubscription = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> pits;
    std::vector<Engine::Ref<Engine::SceneObject>> walls;
    std::shared_ptr<Engine::Material> material;
};

}  // namespace App
