#pragma once
// Every board is drawn in its level's chapter's palette: the floor tiles and their outline, the
// slabs under them (a saturated mid tone of the tiles' hue), the cubes and the background's
// gradient. It dresses the board whenever one is built (a run, or an undo that builds it again),
// so an undo looks as the run did. Without chapters the floor and the background keep what the
// field and scene settings say and the slabs take slabColor. Drawing only: the board's materials
// belong to its level and go with it; the cubes' material is the content's own, recoloured.

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/texture2d.h"
#include "game/game_manager.h"
#include "settings/chapters.h"

namespace App {

class ChapterLook final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(ChapterLook, Engine::Component);

    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<Engine::Camera> camera;
    std::shared_ptr<Engine::Material> cubeMaterial;
    std::shared_ptr<const Settings::Chapters> chapters;
    // The slabs' colour when there are no chapters.
    Engine::Rgba slabColor{1, 1, 1, 1};

    void Awake() override;
    void OnDestroy() override;

    // The chapter the level being played is in; null without chapters.
    const Settings::Chapter* Shown() const;

private:
    void OnLevelBuilt();

    Engine::SubscriptionId builtSubscription = 0;
    // Each chapter's floor texture, made when first needed.
    std::vector<std::shared_ptr<Engine::Texture2D>> floorTextures;
};

}  // namespace App
