#pragma once
// The layers the game puts its objects on. Nothing in the game reads them; the scene's cameras and
// lights give them their meaning.

#include <cstdint>

namespace Game {

struct Layer {
    static constexpr int32_t Default = 0;
    // The board's root, its floor tiles and the underlay blocks.
    static constexpr int32_t Field = 8;
    static constexpr int32_t Cube = 9;
    // Set in the player block's template.
    static constexpr int32_t Player = 10;
};

}  // namespace Game
