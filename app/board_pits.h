#pragma once
// Dark pits in the board's holes. Where a layout has no tile inside the board's grid, the
// background must not show through: a pit with inner walls that darken towards its floor stands
// there instead, so a cube pushed in visibly drops into it (and is hidden by its floor, which
// lies just above the slab's bottom).
//
// A scene component beside the game manager: whenever another level run is built (a level
// started, restarted or undone), the pits of the old board go and those of the new one come.
// Pits are drawing only; no rule of the game sees them.

#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "game/game_manager.h"

namespace App {

class BoardPits final : public Engine::Component {
public:
    Engine::Ref<Game::GameManager> gameManager;
    // The walls' colour at the rim and at the floor.
    Engine::Rgba rimColor{0.2f, 0.4f, 0.5f, 1};
    Engine::Rgba floorColor{0.05f, 0.1f, 0.15f, 1};

    void LateUpdate() override;
    void OnDestroy() override { Clear(); }

    size_t PitCount() const { return pits.size(); }

private:
    void Build(const Game::FieldEntity& field, float slabHeight);
    void Clear();
    std::shared_ptr<Engine::Material> Material();

    const Game::LevelController* dressed = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> pits;
    std::shared_ptr<Engine::Material> material;
};

}  // namespace App
