#pragma once
// The codes a level layout stores per cell. Any nonzero code is floor, so codes a newer editor
// might add still play as plain floor; only the first player cell counts as the start.

#include <cstdint>

namespace Settings::Levels {

struct CellCode {
    static constexpr int32_t Empty = 0;  // a hole: no floor
    static constexpr int32_t Floor = 1;
    static constexpr int32_t Cube = 2;    // floor with a cube on it
    static constexpr int32_t Player = 3;  // floor with the player start

    static constexpr bool IsFloor(int32_t code) { return code != Empty; }
};

}  // namespace Settings::Levels
