#pragma once
// Where a level's board stands: the world box around every floor tile and every piece on it, and
// that box as the camera shows it.

#include <optional>

#include "engine/camera.h"
#include "engine/math_types.h"
#include "engine/rect.h"
#include "game/field_entity.h"
#include "game/level_controller.h"

namespace App {

// The box joining the world bounds of the board's meshes (tiles and their slabs) and of the
// pieces standing on it; pieces that fell away are left out.
Engine::Box3 BoardBox(const Game::LevelController& level);

// The box the camera frames for this board: its tiles' box, widened about its centre to `cells`
// across and deep where it is narrower or shallower (chapter_frame.h); without cells, the tiles'
// box.
Engine::Box3 FramedBox(const Game::FieldEntity& field, std::optional<Engine::Int2> cells);

// The screen rectangle (pixels, origin bottom-left) around the box's eight projected corners;
// nothing when a corner lies behind the camera.
std::optional<Engine::Rect> ProjectedRect(const Engine::Camera& camera, const Engine::Box3& box);

}  // namespace App
