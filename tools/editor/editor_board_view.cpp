#include "tools/editor/editor_board_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "rules/board_layout.h"

namespace Tools {
namespace {

using Engine::Vec3;
using Settings::Levels::CellCode;

// Steep enough that a block hides little of the cell behind it, with enough of a slant that the
// blocks read as blocks.
constexpr float kPitch = 72;
constexpr float kFieldOfView = 30;
constexpr float kTileHeight = 0.3f;
constexpr float kTileWidth = 0.94f;
constexpr float kHoleDepth = 0.28f;
constexpr float kHoleHeight = 0.04f;
// The board keeps this share of its region free at each side.
constexpr float kMargin = 0.06f;

// Cells of codes other than floor, cube and player, which the game plays as plain floor: a grey
// apart from every content colour, as the game has no look of its own for them.
const Engine::Rgba kOtherTile{0.74f, 0.76f, 0.78f, 1};

// Where a ray enters a box, as a distance along it; nothing when it misses.
std::optional<float> RayHit(Vec3 origin, Vec3 direction, Vec3 min, Vec3 max) {
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - origin[axis]) / direction[axis];
        float t1 = (max[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

EditorBoardView::EditorBoardView(Engine::Scene& scene, const EditorLook& look)
    : scene(scene), cubeSize(look.cubeSize), playerSize(look.playerSize) {
    const Engine::Rgba colours[SurfaceCount] = {look.tile, kOtherTile, look.hole, look.cube, look.player};
    for (int s = 0; s < SurfaceCount; ++s) {
        materials[s] = std::make_shared<Engine::Material>("Editor Surface " + std::to_string(s));
        materials[s]->SetColor(colours[s]);
    }
    Engine::SceneObject& cameraObject = scene.CreateObject("Editor Camera");
    camera = &cameraObject.AddComponent<Engine::Camera>();
    camera->SetFieldOfView(kFieldOfView);
    camera->SetBackgroundColor(look.background);
    cameraObject.GetTransform().SetEulerAngles({kPitch, 0, 0});
}

Vec3 EditorBoardView::CellCentre(Engine::Int2 cell) const {
    return {static_cast<float>(cell.x) + 0.5f - static_cast<float>(size.x) * 0.5f, 0,
            static_cast<float>(size.y) * 0.5f - static_cast<float>(cell.y) - 0.5f};
}

Vec3 EditorBoardView::CellTop(Engine::Int2 cell) const {
    Vec3 top = CellCentre(cell);
    top.y = std::numeric_limits<float>::lowest();
    for (const PickBox& box : pickBoxes) {
        if (box.cell == cell) top.y = std::max(top.y, box.max.y);
    }
    return top.y == std::numeric_limits<float>::lowest() ? CellCentre(cell) : top;
}

void EditorBoardView::AddBlock(Engine::Int2 cell, float bottom, float height, float width, Surface surface) {
    const Vec3 centre = CellCentre(cell) + Vec3(0, bottom + height * 0.5f, 0);
    Engine::SceneObject& object = scene.CreateObject("Cell", &board->GetTransform());
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale({width, height, width});
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMesh(Engine::Mesh::UnitCube());
    renderer.SetSharedMaterial(materials[surface]);
    // Tiles and plates catch the blocks' shadows without casting their own onto their neighbours.
    renderer.SetCastShadows(surface == Cube || surface == Player);
    // A click anywhere over the cell's footprint picks it, gaps between tiles included.
    const float half = surface == Cube || surface == Player ? width * 0.5f : 0.5f;
    pickBoxes.push_back({cell, centre - Vec3(half, height * 0.5f, half), centre + Vec3(half, height * 0.5f, half)});
}

void EditorBoardView::Show(const Settings::Levels::LevelSetting::Grid& grid) {
    if (showing && grid == shown) return;
    if (board) scene.DestroyImmediate(*board);
    board = &scene.CreateObject("Editor Board");
    pickBoxes.clear();
    shown = grid;
    showing = true;
    size = {static_cast<int32_t>(grid.size()), grid.empty() ? 0 : static_cast<int32_t>(grid.front().size())};

    bool playerPlaced = false;
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) {
            const int32_t code = grid[i][j];
            if (code == CellCode::Empty) {
                AddBlock({i, j}, -kHoleDepth - kHoleHeight, kHoleHeight, kTileWidth, Hole);
                continue;
            }
            // Only the first player cell is the start; the game plays any other as plain floor.
            const bool player = code == CellCode::Player && !playerPlaced;
            playerPlaced = playerPlaced || player;
            const bool plain = code == CellCode::Floor || code == CellCode::Cube || player;
            AddBlock({i, j}, -kTileHeight, kTileHeight, kTileWidth, plain ? Tile : OtherTile);
            if (code == CellCode::Cube) AddBlock({i, j}, 0, cubeSize, cubeSize, Cube);
            if (player) AddBlock({i, j}, 0, playerSize, playerSize, Player);
        }
    }
}

void EditorBoardView::Frame(Engine::Rect region) {
    if (region.width < 1 || region.height < 1) return;
    const float halfX = static_cast<float>(std::max(size.x, 1)) * 0.5f;
    const float halfZ = static_cast<float>(std::max(size.y, 1)) * 0.5f;
    std::vector<Vec3> corners;
    for (float x : {-halfX, halfX}) {
        for (float z : {-halfZ, halfZ}) {
            for (float y : {-kHoleDepth - kHoleHeight, std::max(cubeSize, playerSize)}) corners.emplace_back(x, y, z);
        }
    }
    Engine::Transform& transform = camera->GetTransform();
    const Vec3 forward = transform.Forward();
    const Vec3 right = transform.Right();
    const Vec3 up = transform.Up();
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    const Engine::Rect goal{region.x + region.width * kMargin, region.y + region.height * kMargin,
                            region.width * (1 - 2 * kMargin), region.height * (1 - 2 * kMargin)};

    // Perspective makes the fit depend on the distance; a few rounds of moving the camera until
    // the board's picture is centred in the region and just fills it settle well below a pixel.
    Vec3 target(0);
    float distance = 2.5f * std::max(halfX, halfZ) / tanHalf;
    for (int round = 0; round < 12; ++round) {
        transform.SetPosition(target - forward * distance);
        Engine::Vec2 low(std::numeric_limits<float>::max());
        Engine::Vec2 high(std::numeric_limits<float>::lowest());
        for (const Vec3& corner : corners) {
            const Engine::Vec2 point(camera->WorldToScreenPoint(corner));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        const Engine::Vec2 offset = goal.Center() - (low + high) * 0.5f;
        const float worldPerPixel = 2 * distance * tanHalf / static_cast<float>(Engine::Screen::Height());
        target -= (right * offset.x + up * offset.y) * worldPerPixel;
        distance *= std::max((high.x - low.x) / goal.width, (high.y - low.y) / goal.height);
    }
    transform.SetPosition(target - forward * distance);
    camera->SetFarClip(distance * 4 + 10);
}

std::optional<Engine::Int2> EditorBoardView::CellAt(Engine::Vec2 screenPoint) const {
    const Vec3 origin = camera->GetTransform().Position();
    const Vec3 direction = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin;
    std::optional<Engine::Int2> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const PickBox& box : pickBoxes) {
        const auto hit = RayHit(origin, direction, box.min, box.max);
        if (hit && *hit < nearestDistance) {
            nearestDistance = *hit;
            nearest = box.cell;
        }
    }
    return nearest;
}

}  // namespace Tools
