#pragma once
// What a level layout is to the rules: the grid size and one code per cell, stored flat with cell
// (i, j) at index j + i * height, the order of the stored level list.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math_types.h"
#include "settings/levels/level_setting.h"

namespace Rules {

// Cell codes of a layout. Any nonzero code is floor; only the first player cell counts.
inline constexpr int32_t kEmptyCode = 0;
inline constexpr int32_t kFloorCode = 1;
inline constexpr int32_t kCubeCode = 2;
inline constexpr int32_t kPlayerCode = 3;

class BoardLayout {
public:
    // Throws std::invalid_argument unless both sides are at least 1 and there is one code per cell.
    BoardLayout(Engine::Int2 size, std::vector<int32_t> codes);

    Engine::Int2 Size() const { return size; }
    const std::vector<int32_t>& Codes() const { return codes; }
    int32_t Code(Engine::Int2 cell) const { return codes[static_cast<size_t>(cell.y + cell.x * size.y)]; }

    // The grid the game builds from a level list's layout. Throws std::invalid_argument with the
    // layout's own reason when it cannot be played.
    static BoardLayout FromLevelSetting(const Settings::Levels::LevelSetting& layout);

    // The first cell with the player code, i ascending and, within one i, j ascending.
    std::optional<Engine::Int2> PlayerStart() const;

    friend bool operator==(const BoardLayout&, const BoardLayout&) = default;

private:
    Engine::Int2 size;
    std::vector<int32_t> codes;
};

}  // namespace Rules
