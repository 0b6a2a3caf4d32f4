#include "app/board_pits.h"

#include <algorithm>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "engine/transform.h"
#include "game/layer.h"

namespace App {
namespace {

// The walls stand this far inside the cell, in front of the neighbouring slabs' faces.
constexpr float kInset = 0.004f;
// An edge wall's thickness, in cells: the rim it shows from above.
constexpr float kEdgeWall = 0.08f;
// The slabs stand this much proud of their tiles' sides; an edge wall's outer face lines up.
constexpr float kSlabProud = 0.0005f;

// One cell's side: the neighbour's step, and whether the side faces along x.
struct Side {
    Engine::Int2 step;
    bool alongX;
};
constexpr Side kSides[] = {{{-1, 0}, true}, {{1, 0}, true}, {{0, -1}, false}, {{0, 1}, false}};

bool OutsideGrid(Engine::Int2 cell, Engine::Int2 grid) {
    return cell.x < 0 || cell.y < 0 || cell.x >= grid.x || cell.y >= grid.y;
}

void Hide(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, size_t from) {
    for (size_t k = from; k < objects.size(); ++k) {
        if (Engine::SceneObject* object = objects[k].Get()) object->SetActive(false);
    }
}

// A unit cell's pit, open at the top: four walls facing inwards from y = 0 (the rim) down to
// y = -1, and the floor. Texture v runs from 1 at the rim to 0 at the floor.
std::shared_ptr<const Engine::Mesh> PitMesh() {
    static const std::shared_ptr<const Engine::Mesh> mesh = [] {
        auto m = std::make_shared<Engine::Mesh>();
        m->name = "Pit";
        const auto quad = [&](Engine::Vec3 a, Engine::Vec3 b, Engine::Vec3 c, Engine::Vec3 d, Engine::Vec3 normal,
                              float va, float vc) {
            const auto base = static_cast<uint16_t>(m->positions.size());
            m->positions.insert(m->positions.end(), {a, b, c, d});
            m->normals.insert(m->normals.end(), 4, normal);
            m->uvs.insert(m->uvs.end(), {{0, va}, {1, va}, {1, vc}, {0, vc}});
            for (uint16_t i : {0, 2, 1, 0, 3, 2}) m->indices.push_back(static_cast<uint16_t>(base + i));
        };
        const float h = 0.5f;
        // Corners listed counter-clockwise as seen from inside the pit, its normal pointing
        // inwards; the triangles wind the other way, as the engine's meshes do.
        quad({-h, -1, -h}, {h, -1, -h}, {h, 0, -h}, {-h, 0, -h}, {0, 0, 1}, 0, 1);  // the wall at -z
        quad({h, -1, h}, {-h, -1, h}, {-h, 0, h}, {h, 0, h}, {0, 0, -1}, 0, 1);     // the wall at +z
        quad({-h, -1, h}, {-h, -1, -h}, {-h, 0, -h}, {-h, 0, h}, {1, 0, 0}, 0, 1);  // the wall at -x
        quad({h, -1, -h}, {h, -1, h}, {h, 0, h}, {h, 0, -h}, {-1, 0, 0}, 0, 1);     // the wall at +x
        quad({-h, -1, h}, {h, -1, h}, {h, -1, -h}, {-h, -1, -h}, {0, 1, 0}, 0, 0);  // floor
        m->localBounds = {Engine::Vec3(0, -0.5f, 0), Engine::Vec3(1)};
        return m;
    }();
    return mesh;
}

}  // namespace

std::shared_ptr<Engine::Material> BoardPits::Material() {
    if (material) return material;
    // A vertical ramp from the floor's colour up to the rim's.
    constexpr int32_t rows = 32;
    auto texture = std::make_shared<Engine::Texture2D>(1, rows);
    for (int32_t y = 0; y < rows; ++y) {
        const float t = static_cast<float>(y) / (rows - 1);
        const float ease = t * t;  // dark most of the way down
        texture->SetPixel(
            0, y,
            {floorColor.r + (rimColor.r - floorColor.r) * ease, floorColor.g + (rimColor.g - floorColor.g) * ease,
             floorColor.b + (rimColor.b - floorColor.b) * ease, 1});
    }
    texture->SetWrap(Engine::WrapMode::Clamp);
    texture->SetFilter(Engine::FilterMode::Bilinear);
    texture->Apply();
    material = std::make_shared<Engine::Material>("PitMaterial", Engine::Material::Lit);
    material->SetMainTexture(std::move(texture));
    return material;
}

void BoardPits::Awake() {
    const Engine::Ref<BoardPits> self(this);
    if (Game::GameManager* manager = gameManager.Get()) {
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (BoardPits* pits = self.Get()) pits->OnLevelRunStarted();
        });
    }
}

void BoardPits::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
    Clear();
}

void BoardPits::OnLevelRunStarted() {
    const Game::GameManager* manager = gameManager.Get();
    const Game::LevelController* level = manager ? manager->Level() : nullptr;
    const Settings::GameSettingsAggregator* s = manager ? manager->gameSettingsAggregator.get() : nullptr;
    if (level && s && s->FieldSettings()) {
        Build(*level, s->FieldSettings()->FieldHeight());
        return;
    }
    Hide(pits, 0);
    Hide(walls, 0);
}

void BoardPits::Build(const Game::LevelController& level, float slabHeight) {
    const Game::FieldEntity& field = level.Field();
    const float s = field.FieldPartSize();
    const float top = field.Bounds().Max().y;
    // Down to just above the slabs' bottom, so that the pit never pokes out under the board.
    const float depth = std::max(std::min(slabHeight, field.Bounds().size.y) - 0.02f * s, 0.05f * s);
    // The edge walls reach as low as the tiles' and slabs' sides.
    const float wallHeight = std::max(slabHeight, field.Bounds().size.y);
    const Engine::MeshRenderer* slab =
        level.Underlay().empty() || !level.Underlay().front().Get() ? nullptr : level.Underlay().front()->Renderer();
    const std::shared_ptr<Engine::Material> slabMaterial = slab ? slab->SharedMaterial() : nullptr;
    size_t usedPits = 0;
    size_t usedWalls = 0;
    for (int32_t i = 0; i < field.GridSize().x; ++i) {
        for (int32_t j = 0; j < field.GridSize().y; ++j) {
            bool hole = false;
            const Engine::Vec3 centre = field.GetGridPosition(i, j, hole);
            if (!hole) continue;
            // The pit's extent in the cell, from its centre; an edge wall takes its share.
            float low[2] = {-0.5f * s + kInset, -0.5f * s + kInset};  // x, z
            float high[2] = {0.5f * s - kInset, 0.5f * s - kInset};
            for (const Side& side : kSides) {
                if (!OutsideGrid(Engine::Int2{i, j} + side.step, field.GridSize()) || !slabMaterial) continue;
                Engine::SceneObject* wall = Wall(usedWalls++);
                if (!wall) return;
                wall->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(slabMaterial);
                wall->SetActive(true);
                // Grid steps run along +x for i and along -z for j.
                const float outward = side.alongX ? static_cast<float>(side.step.x) : -static_cast<float>(side.step.y);
                const int axis = side.alongX ? 0 : 1;
                const float outer = 0.5f * s + kSlabProud * s;
                const float thickness = kEdgeWall * s;
                const float middle = outward * (outer - thickness * 0.5f);
                Engine::Transform& t = wall->GetTransform();
                t.SetPosition({centre.x + (side.alongX ? middle : 0), top - wallHeight * 0.5f,
                               centre.z + (side.alongX ? 0 : middle)});
                t.SetLocalScale({side.alongX ? thickness : s + 2 * kSlabProud * s, wallHeight,
                                 side.alongX ? s + 2 * kSlabProud * s : thickness});
                (outward > 0 ? high[axis] : low[axis]) = outward * (0.5f * s - thickness - kInset);
            }
            Engine::SceneObject* pit = Pit(usedPits++);
            if (!pit) return;
            pit->SetActive(true);
            Engine::Transform& t = pit->GetTransform();
            t.SetPosition(
                {centre.x + (low[0] + high[0]) * 0.5f, top - 0.001f * s, centre.z + (low[1] + high[1]) * 0.5f});
            t.SetLocalScale({high[0] - low[0], depth, high[1] - low[1]});
        }
    }
    Hide(pits, usedPits);
    Hide(walls, usedWalls);
}

// The pits are kept from board to board, so that playing on never makes more of them than the
// board with the most holes needs.
Engine::SceneObject* BoardPits::Pit(size_t index) {
    if (index < pits.size()) return pits[index].Get();
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return nullptr;
    Engine::SceneObject& pit = scene->CreateObject("Pit");
    pit.SetLayer(Game::Layer::Field);
    auto& renderer = pit.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMesh(PitMesh());
    renderer.SetSharedMaterial(Material());
    renderer.SetCastShadows(false);
    pits.emplace_back(&pit);
    return &pit;
}

// Edge walls are kept from board to board too; each takes its board's slab material.
Engine::SceneObject* BoardPits::Wall(size_t index) {
    if (index < walls.size()) return walls[index].Get();
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return nullptr;
    Engine::SceneObject& wall = scene->CreateObject("Pit Wall");
    wall.SetLayer(Game::Layer::Field);
    auto& renderer = wall.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMesh(Engine::Mesh::UnitCube());
    // As the slabs it continues: lit, unshaded.
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    walls.emplace_back(&wall);
    return &wall;
}

void BoardPits::Clear() {
    for (auto* objects : {&pits, &walls}) {
        for (const Engine::Ref<Engine::SceneObject>& ref : *objects) {
            if (Engine::SceneObject* object = ref.Get()) {
                if (Engine::Scene* scene = object->GetScene()) scene->Destroy(*object);
            }
        }
        objects->clear();
    }
}

}  // namespace App
