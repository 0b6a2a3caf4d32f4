/*
 * Gathers renderer bounds into one world box for a level, stretches a tile box to a wanted cell
 * count, and encloses a box's projection in a screen rectangle. Nothing is kept between calls.
 */
#include "app/board_extent.h"

#include <algorithm>

#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"

namespace App {
namespace {

void Join(std::optional<Engine::Box3>& box, const Engine::SceneObject& object) {
    for (const Engine::MeshRenderer* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Engine::Box3 bounds = renderer->Bounds();
        if (box) {
            box->Encapsulate(bounds);
        } else {
            box = bounds;
        }
    }
}

}  // namespace

Engine::Box3 BoardBox(const Game::LevelController& level) {
    // The tiles' box as the board fixed it when it was built: a new board's tiles are still
    // spreading into place while it is framed.
    std::optional<Engine::Box3> box = level.Field().Bounds();
    // The box already holds the field's bounds, so Join only enlarges it and the final dereference
    // is valid even without cubes.
    Join(box, level.PlayerBlock().GetSceneObject());
    for (const Game::Cube::CubeEntity* cube : level.Cubes()) {
        if (level.MovementRules().IsMovable(*cube)) Join(box, cube->GetSceneObject());
    }
    return *box;
}

Engine::Box3 FramedBox(const Game::FieldEntity& field, std::optional<Engine::Int2> cells) {
    Engine::Box3 box = field.Bounds();
    if (!cells) return box;
    const float s = field.FieldPartSize();
    // The centre stays put and height is untouched: with parts of size 1, a 4 by 7 board and cells
    // 6 by 5 give 6 by 7.
    box.size.x = std::max(box.size.x, s * static_cast<float>(cells->x));
    box.size.z = std::max(box.size.z, s * static_cast<float>(cells->y));
    return box;
}

std::optional<Engine::Rect> ProjectedRect(const Engine::Camera& camera, const Engine::Box3& box) {
    Engine::Vec2 low(0), high(0);
    for (int corner = 0; corner < 8; ++corner) {
        // Three bits pick the signs: corner 5 (binary 101) is +x, -y, +z.
        const Engine::Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Engine::Vec3 screen = camera.WorldToScreenPoint(box.center + box.Extents() * sign);
        // Negated so that a NaN depth is refused as well as zero or less.
        if (!(screen.z > 0)) return std::nullopt;
        const Engine::Vec2 point(screen.x, screen.y);
        low = corner == 0 ? point : glm::min(low, point);
        high = corner == 0 ? point : glm::max(high, point);
    }
    return Engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace App
