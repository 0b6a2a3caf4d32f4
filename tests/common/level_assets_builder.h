#pragma once
// The standard templates of a level, built by the scene assembly's own builders, with plain
// coloured materials in place of the content's.

#include <memory>

#include "app/level_templates.h"
#include "engine/material.h"
#include "engine/object_store.h"
#include "game/level_assets.h"
#include "tests/common/test_look.h"

namespace Testing {

inline std::shared_ptr<Engine::Material> ColouredMaterial(const char* name, Engine::Rgba colour) {
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(colour);
    return material;
}

inline Game::LevelAssets BuildStandardLevelAssets(Engine::TemplateLibrary& library) {
    App::AddLevelTemplates(library, TestLook());
    Game::LevelAssets assets;
    assets.fieldPartPrefab = library.Find(App::FieldPartTemplate);
    assets.fieldMaterial = ColouredMaterial("FieldMaterial", {1, 1, 1, 1});
    assets.playerPrefab = library.Find(App::PlayerTemplate);
    assets.playerMaterial = ColouredMaterial("PlayerMaterial", {0.95f, 0.35f, 0.25f, 1});
    assets.cubePrefab = library.Find(App::CubeTemplate);
    assets.cubeMaterial = ColouredMaterial("CubeMaterial", {0.2f, 0.3f, 0.8f, 1});
    return assets;
}

}  // namespace Testing
