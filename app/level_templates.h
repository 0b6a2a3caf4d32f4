#pragma once
// The templates of a level's pieces, as a designer builds them once in the editor: the floor
// tile (also the underlay block under it), the player block with its trail, and the cube. Each is
// a unit cube with a mesh renderer and its piece component, on its layer; the settings give them
// their materials, sizes and placement when a level is built.

#include "engine/object_store.h"
#include "settings/scene_settings.h"

namespace App {

// The names the settings use for them.
inline constexpr const char* FieldPartTemplate = "FieldPart";
inline constexpr const char* PlayerTemplate = "Player";
inline constexpr const char* CubeTemplate = "Cube";

void AddLevelTemplates(Engine::TemplateLibrary& library, const Settings::SceneSettings& look);

}  // namespace App
