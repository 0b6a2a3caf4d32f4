#pragma once
// The colours and sizes the editor draws a board with, taken from the game's content so that a
// layout looks in the editor as it will in the game: the floor in fieldColor, holes in the pits'
// floor colour, cubes and the player in their materials' colours and at their sizes (as shares of
// a cell), the background in the scene's gradient's middle.

#include "engine/math_types.h"
#include "settings/content_settings.h"

namespace Tools {

struct EditorLook {
    Engine::Rgba background;
    Engine::Rgba tile;
    Engine::Rgba hole;
    Engine::Rgba cube;
    Engine::Rgba player;
    // Edges as shares of a cell.
    float cubeSize = 0;
    float playerSize = 0;

    // A record or material the content lacks keeps the neutral look's value.
    static EditorLook FromContent(const Settings::ContentSettings& content);
    // For content that cannot be read: greys in the proportions of a block a little smaller than
    // its cell, so that the layout can still be edited.
    static EditorLook Neutral();
};

}  // namespace Tools
