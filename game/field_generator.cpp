#include "game/field_generator.h"

#include <algorithm>
#include <vector>

#include "engine/programmer_error.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "game/layer.h"
#include "utilities/layer_utils.h"
#include "utilities/object_pool.h"

namespace Game {
namespace {

// The underlay block is this much wider than its tile on each axis and its top this much lower,
// so that no face of a block coincides with a face of its tile.
constexpr float UnderlayMargin = 0.001f;

bool HasFloor(const Settings::Levels::LevelSetting::Grid& codes) {
    return std::any_of(codes.begin(), codes.end(), [](const std::vector<int32_t>& column) {
        return std::any_of(column.begin(), column.end(), Settings::Levels::CellCode::IsFloor);
    });
}

}  // namespace

FieldGenerator::FieldGenerator(const Settings::Levels::LevelSetting& levelSetting,
                               const Settings::FieldSettings& fieldSettings, const LevelAssets& assets)
    : levelSetting(levelSetting), fieldSettings(fieldSettings), fieldMaterial(assets.fieldMaterial) {
    if (assets.fieldPartPrefab) fieldPartPrefab = assets.fieldPartPrefab->GetComponent<FieldPart>();
    if (!fieldPartPrefab)
        Engine::ProgrammerError<std::logic_error>("the floor tile template is missing or has no FieldPart");
    if (!fieldMaterial) Engine::ProgrammerError<std::logic_error>("the board's base material is missing");
    field = CreateField();
}

Engine::Vec3 FieldGenerator::GetPartPosition(Engine::Int2 cell) const {
    const float s = fieldSettings.FieldPartSize();
    const auto x = static_cast<float>(gridSize.x);
    const auto y = static_cast<float>(gridSize.y);
    return Engine::Vec3(s * static_cast<float>(cell.x), 0, -s * static_cast<float>(cell.y)) +
           Engine::Vec3(-s * x, 0, s * y) / 2.0f + Engine::Vec3(s, 0, -s) / 2.0f;
}

FieldPart* FieldGenerator::NewFieldPart(Engine::Int2 cell, const std::shared_ptr<Engine::Material>& material,
                                        Engine::Vec3 size) {
    FieldPart* part = Utilities::ObjectPool::PullOrCreate(fieldPartPrefab);
    part->SetMaterial(material);
    Engine::Transform& t = part->GetTransform();
    Utilities::LayerUtils::SetLayer(*part, Layer::Field);
    // The pool hands parts out without a parent, so local and world placement coincide here.
    t.SetLocalScale(size);
    t.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
    t.SetLocalPosition(GetPartPosition(cell));
    part->Initialize(cell, false, false, false);
    return part;
}

FieldEntity* FieldGenerator::CreateField() {
    const Settings::Levels::LevelSetting::Grid codes = levelSetting.Field();
    if (!HasFloor(codes)) Engine::ProgrammerError<std::logic_error>("the layout has no floor tile");
    gridSize = {static_cast<int32_t>(codes.size()), static_cast<int32_t>(codes.front().size())};
    const float s = fieldSettings.FieldPartSize();
    const float h = fieldSettings.FieldHeight();

    FieldEntity* board = Utilities::ObjectPool::PullOrCreate<FieldEntity>(FieldName);
    fieldRef = board;
    // A board's root stands at the world origin, also when it comes back from the pool.
    Engine::Transform& root = board->GetTransform();
    root.SetLocalPosition(Engine::Vec3(0));
    root.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
    root.SetLocalScale(Engine::Vec3(1));

    underlayMaterial = std::make_shared<Engine::Material>(*fieldMaterial);
    underlayMaterial->SetColor(fieldSettings.FieldColor());
    tileMaterial = std::make_shared<Engine::Material>(*fieldMaterial);
    tileMaterial->SetMainTexture(GenerateFieldTexture());

    FieldEntity::Grid grid(static_cast<size_t>(gridSize.x), std::vector<FieldPart*>(static_cast<size_t>(gridSize.y)));
    for (int32_t i = 0; i < gridSize.x; ++i) {
        for (int32_t j = 0; j < gridSize.y; ++j) {
            if (!Settings::Levels::CellCode::IsFloor(codes[static_cast<size_t>(i)][static_cast<size_t>(j)])) continue;
            FieldPart* tile = NewFieldPart({i, j}, tileMaterial, Engine::Vec3(s));
            tile->GetTransform().SetParent(&root, true);
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)] = tile;
        }
    }
    // Bounds come from the tiles alone: the board is initialised before the underlay exists.
    board->Initialize(grid, s);
    Utilities::LayerUtils::SetLayer(*board, Layer::Field);

    Engine::SceneObject& underlayRoot = Engine::Scene::Current()->CreateObject(UnderlayingFieldName);
    underlayingField = &underlayRoot;
    underlayingFieldParts.clear();
    for (const FieldPart* tile : board->FieldParts()) {
        FieldPart* block = NewFieldPart(tile->PositionOnGrid(), underlayMaterial,
                                        Engine::Vec3(s + UnderlayMargin, h, s + UnderlayMargin));
        if (Engine::MeshRenderer* renderer = block->Renderer()) renderer->SetReceiveShadows(false);
        Engine::Transform& t = block->GetTransform();
        Engine::Vec3 p = t.Position();
        p.y = p.y + (h - s) * -0.5f - UnderlayMargin;
        t.SetPosition(p);
        Engine::Vec3 scale = t.LocalScale();
        scale.y = h;
        t.SetLocalScale(scale);
        t.SetParent(&underlayRoot.GetTransform(), true);
        underlayingFieldParts.emplace_back(block);
    }
    return board;
}

std::shared_ptr<Engine::Texture2D> FieldGenerator::GenerateFieldTexture() const {
    return FieldTexture(fieldSettings.FieldColor(), fieldSettings.FieldOutLineColor());
}

std::shared_ptr<Engine::Texture2D> FieldGenerator::FieldTexture(Engine::Rgba fill, Engine::Rgba outline) {
    auto texture = std::make_shared<Engine::Texture2D>(TextureSize, TextureSize);
    // One pixel of outline whatever fieldOutLineSize says: the tiles are drawn with it as designed.
    std::vector<Engine::Rgba> pixels(static_cast<size_t>(TextureSize * TextureSize));
    for (int32_t row = 0; row < TextureSize; ++row) {
        for (int32_t column = 0; column < TextureSize; ++column) {
            const bool edge = row == 0 || row == TextureSize - 1 || column == 0 || column == TextureSize - 1;
            pixels[static_cast<size_t>(row * TextureSize + column)] = edge ? outline : fill;
        }
    }
    texture->SetPixels(pixels);
    texture->SetFilter(Engine::FilterMode::Bilinear);
    texture->Apply();
    return texture;
}

void FieldGenerator::Dispose() {
    if (disposed) return;
    disposed = true;
    // Pooled parts let go of this level's materials, so that the materials and the texture go
    // with the level instead of living on in the pool.
    for (const Engine::Ref<FieldPart>& block : underlayingFieldParts) {
        if (FieldPart* part = block.Get()) {
            part->SetMaterial(nullptr);
            Utilities::ObjectPool::Push(part);
        }
    }
    underlayingFieldParts.clear();
    // Only now: destroying the root first would destroy the blocks with it.
    if (Engine::SceneObject* underlayRoot = underlayingField.Get()) {
        if (Engine::Scene* scene = underlayRoot->GetScene()) scene->Destroy(*underlayRoot);
    }
    if (FieldEntity* board = fieldRef.Get()) {
        for (FieldPart* tile : board->FieldParts()) tile->SetMaterial(nullptr);
        board->Dispose();
        Utilities::ObjectPool::Push(board);
    }
    tileMaterial.reset();
    underlayMaterial.reset();
}

}  // namespace Game
