#pragma once
// What a level layout is to the rules: the grid size and one code per cell (CellCode), stored flat
// in the order of the stored level list (LevelSetting::StoredIndex).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math_types.h"
#include "settings/levels/level_setting.h"

namespace Rules {

class BoardLayout {
public:
    // Both sides at least 1 and one code per cell; anything else is a programmer error.
    BoardLayout(Engine::Int2 size, std::vector<int32_t> codes);

    Engine::Int2 Size() const { return size; }
    const std::vector<int32_t>& Codes() const { return codes; }
    int32_t Code(Engine::Int2 cell) const {
        return codes[static_cast<size_t>(Settings::Levels::LevelSetting::StoredIndex(cell, size.y))];
    }

    // The grid the game builds from a level list's layout, which must be playable
    // (LevelSetting::Validate says why one is not); an unplayable one is a programmer error.
    static BoardLayout FromLevelSetting(const Settings::Levels::LevelSetting& layout);

    // The first cell with the player code, i ascending and, within one i, j ascending.
    std::optional<Engine::Int2> PlayerStart() const;

    friend bool operator==(const BoardLayout&, const BoardLayout&) = default;

private:
    Engine::Int2 size;
    std::vector<int32_t> codes;
};

}  // namespace Rules
