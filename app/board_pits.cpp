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
        Build(level->Field(), s->FieldSettings()->FieldHeight());
        return;
    }
    for (const Engine::Ref<Engine::SceneObject>& pit : pits) {
        if (Engine::SceneObject* object = pit.Get()) object->SetActive(false);
    }
}

void BoardPits::Build(const Game::FieldEntity& field, float slabHeight) {
    const float s = field.FieldPartSize();
    const float top = field.Bounds().Max().y;
    // Down to just above the slabs' bottom, so that the pit never pokes out under the board.
    const float depth = std::max(std::min(slabHeight, field.Bounds().size.y) - 0.02f * s, 0.05f * s);
    size_t used = 0;
    for (int32_t i = 0; i < field.GridSize().x; ++i) {
        for (int32_t j = 0; j < field.GridSize().y; ++j) {
            bool hole = false;
            const Engine::Vec3 centre = field.GetGridPosition(i, j, hole);
            if (!hole) continue;
            Engine::SceneObject* pit = Pit(used++);
            if (!pit) return;
            pit->SetActive(true);
            Engine::Transform& t = pit->GetTransform();
            t.SetPosition({centre.x, top - 0.001f * s, centre.z});
            t.SetLocalScale({s - 2 * kInset, depth, s - 2 * kInset});
        }
    }
    for (size_t k = used; k < pits.size(); ++k) {
        if (Engine::SceneObject* pit = pits[k].Get()) pit->SetActive(false);
    }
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

void BoardPits::Clear() {
    for (const Engine::Ref<Engine::SceneObject>& pit : pits) {
        if (Engine::SceneObject* object = pit.Get()) {
            if (Engine::Scene* scene = object->GetScene()) scene->Destroy(*object);
        }
    }
    pits.clear();
}

}  // namespace App
