/*
 * Turns loaded game content into the colours and block sizes the editor draws with. The neutral
 * greys are set first and content values are laid over them, so partial content still gives a
 * complete look. The scene's colours need no settings records, while the tile, cube and player
 * values are reached only when field settings exist.
 */
#include "tools/editor/editor_look.h"

#include <string>

namespace Tools {
namespace {

Engine::Rgba Mix(Engine::Rgba a, Engine::Rgba b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
}

}  // namespace

EditorLook EditorLook::Neutral() {
    EditorLook look;
    look.background = {0.9f, 0.9f, 0.9f, 1};
    look.tile = {0.8f, 0.8f, 0.8f, 1};
    look.hole = {0.3f, 0.3f, 0.3f, 1};
    look.cube = {0.45f, 0.45f, 0.45f, 1};
    look.player = {0.95f, 0.95f, 0.95f, 1};
    look.cubeSize = 0.8f;
    look.playerSize = 0.8f;
    return look;
}

EditorLook EditorLook::FromContent(const Settings::ContentSettings& content) {
    EditorLook look = Neutral();
    look.background = Mix(content.scene.backgroundTopColor, content.scene.backgroundBottomColor);
    look.hole = content.scene.pitFloorColor;
    // A name with no entry among the materials leaves the colour passed in as it was.
    const auto colourOf = [&](const std::string& name, Engine::Rgba& colour) {
        const auto it = content.materials.find(name);
        if (it != content.materials.end()) colour = it->second->Color();
    };
    const Settings::GameSettingsAggregator* settings = content.settings.get();
    const Settings::FieldSettings* field = settings ? settings->FieldSettings().get() : nullptr;
    if (!field) return look;
    look.tile = field->FieldColor();
    if (const Settings::CubeSettings* cube = settings->CubeSettings().get()) {
        colourOf(cube->CubeMaterial(), look.cube);
        // Cube size over cell size gives the share: a cube of 2 on field parts of 2.5 comes out as
        // 0.8.
        look.cubeSize = cube->CubeSize() / field->FieldPartSize();
    }
    if (const Settings::PlayerSettings* player = settings->PlayerSettings().get()) {
        colourOf(player->PlayerMaterial(), look.player);
        look.playerSize = player->PlayerSize() / field->FieldPartSize();
    }
    return look;
}

}  // namespace Tools
