#pragma once
// Builds the board of one level from its layout: a floor tile on every cell with a nonzero code, a
// slab under every tile (the underlay), and the FieldEntity that holds the tiles. Makes the board's
// two materials, the tiles' with a generated texture that outlines every tile.
//
// Dispose gives everything back: blocks, tiles and the board's root go to the pool, the underlay
// root is destroyed, and the materials and the texture made for this level are released, so a long
// session does not pile up an empty board and a texture per level.

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "game/field_entity.h"
#include "game/field_part.h"
#include "game/level_assets.h"
#include "settings/field_settings.h"
#include "settings/levels/level_setting.h"

namespace Game {

class FieldGenerator {
public:
    static constexpr int32_t TextureSize = 64;
    static constexpr const char* FieldName = "Field";
    static constexpr const char* UnderlayingFieldName = "Underlaying Field";

    // Builds the board at once. The layout must be playable (LevelSetting::Validate) and the
    // assets complete (LevelAssets::Validate), as LevelController::Create checks; anything else is
    // a programmer error, found before anything is taken from the pool.
    FieldGenerator(const Settings::Levels::LevelSetting& levelSetting, const Settings::FieldSettings& fieldSettings,
                   const LevelAssets& assets);
    FieldGenerator(const FieldGenerator&) = delete;
    FieldGenerator& operator=(const FieldGenerator&) = delete;

    FieldEntity& Field() const { return *field; }
    // The underlay blocks, in grid order of their tiles.
    const std::vector<Engine::Ref<FieldPart>>& UnderlayingFieldParts() const { return underlayingFieldParts; }

    // Safe to call twice; the second call does nothing.
    void Dispose();

    // A floor tile's texture: the fill with one pixel of outline round it.
    static std::shared_ptr<Engine::Texture2D> FieldTexture(Engine::Rgba fill, Engine::Rgba outline);

private:
    FieldEntity* CreateField();
    FieldPart* NewFieldPart(Engine::Int2 cell, const std::shared_ptr<Engine::Material>& material, Engine::Vec3 size);
    std::shared_ptr<Engine::Texture2D> GenerateFieldTexture() const;
    // Where cell (i, j) lies for a board whose root stands at the world origin.
    Engine::Vec3 GetPartPosition(Engine::Int2 cell) const;

    const Settings::Levels::LevelSetting& levelSetting;
    const Settings::FieldSettings& fieldSettings;
    const FieldPart* fieldPartPrefab = nullptr;
    std::shared_ptr<Engine::Material> fieldMaterial;
    Engine::Int2 gridSize;

    std::shared_ptr<Engine::Material> tileMaterial;
    std::shared_ptr<Engine::Material> underlayMaterial;
    std::vector<Engine::Ref<FieldPart>> underlayingFieldParts;
    Engine::Ref<Engine::SceneObject> underlayingField;
    Engine::Ref<FieldEntity> fieldRef;
    FieldEntity* field = nullptr;
    bool disposed = false;
};

}  // namespace Game
