#pragma once
// Where a level's board stands: the world box around every floor tile and every piece on it, and
// that box as the camera shows it.
//
// A board is framed as its size class: its tiles' box widened, about its centre, to the class's
// cells across and deep, so that every board of the class shows at one scale.

#include <optional>

#include "engine/camera.h"
#include "engine/math_types.h"
#include "engine/rect.h"
#include "game/field_entity.h"
#include "game/level_controller.h"
#include "settings/board_size_classes.h"

namespace App {

// The box joining the world bounds of the board's meshes (tiles and their slabs) and of the
// pieces standing on it; pieces that fell away are left out.
Engine::Box3 BoardBox(const Game::LevelController& level);

// The box the camera frames for this board: its tiles' box, widened to its size class if it has
// one (without classes, the tiles' box).
Engine::Box3 SizeClassBox(const Game::FieldEntity& field, const Settings::BoardSizeClasses* classes);

// The screen rectangle (pixels, origin bottom-left) around the box's eight projected corners;
// nothing when a corner lies behind the camera.
std::optional<Engine::Rect> ProjectedRect(const Engine::Camera& camera, const Engine::Box3& box);

}  // namespace App
