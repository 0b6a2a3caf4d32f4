#pragma once
// The edited layout drawn as the game's board is laid out: one cell a world unit, grid i along
// world +X and j along world -Z, centred on the origin. Floor cells are flat tiles, holes dark
// plates, and the cubes and the player start stand on their tiles as lit blocks, in the content's
// colours and sizes (EditorLook). The camera looks
// from the front and steeply down, so rows and columns stay easy to tell apart, and a screen
// point maps back to the cell drawn under it.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math_types.h"
#include "engine/rect.h"
#include "settings/levels/level_setting.h"
#include "tools/editor/editor_look.h"

namespace Engine {
class Camera;
class Material;
class Scene;
class SceneObject;
}  // namespace Engine

namespace Tools {

class EditorBoardView {
public:
    EditorBoardView(Engine::Scene& scene, const EditorLook& look);

    // Builds the board for `grid` ([i][j] codes) anew when it differs from the one shown.
    void Show(const Settings::Levels::LevelSetting::Grid& grid);
    // Places the camera so that the whole board fits `region` (screen pixels, from the
    // bottom-left), centred in it.
    void Frame(Engine::Rect region);
    // The cell drawn at a screen point (pixels from the bottom-left), or nothing off the board.
    std::optional<Engine::Int2> CellAt(Engine::Vec2 screenPoint) const;

    Engine::Camera& Camera() const { return *camera; }
    // The centre of a cell's top face in the world, for tests and the frontends' hints.
    Engine::Vec3 CellTop(Engine::Int2 cell) const;

private:
    struct PickBox {
        Engine::Int2 cell;
        Engine::Vec3 min;
        Engine::Vec3 max;
    };

    enum Surface { Tile, OtherTile, Hole, Cube, Player, SurfaceCount };

    Engine::Vec3 CellCentre(Engine::Int2 cell) const;
    // A block over a cell: its base `bottom` above the tile tops, `height` tall, `width` wide.
    void AddBlock(Engine::Int2 cell, float bottom, float height, float width, Surface surface);

    Engine::Scene& scene;
    float cubeSize;
    float playerSize;
    std::array<std::shared_ptr<Engine::Material>, SurfaceCount> materials;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* board = nullptr;
    Settings::Levels::LevelSetting::Grid shown;
    bool showing = false;
    Engine::Int2 size;
    std::vector<PickBox> pickBoxes;
};

}  // namespace Tools
