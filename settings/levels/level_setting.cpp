/*
 * Converts a level layout between its flat stored array and its [i][j] working grid, and judges
 * whether the stored form can be played. Field and CreateNewField both build through ReadGrid, so
 * a bad length falls back to all floor in both; UpdateSerializedField goes the other way. Validate
 * reads the stored form, while GetPlayerGridPosition searches the working grid and so depends on
 * CreateNewField having run.
 */
#include "settings/levels/level_setting.h"

#include <algorithm>
#include <utility>

namespace Settings::Levels {
namespace {

bool Buildable(Engine::Int2 size) {
    return size.x > 0 && size.y > 0 && size.x <= LevelSetting::MaxFieldSide && size.y <= LevelSetting::MaxFieldSide;
}

// x * y in 64 bits: two int32 sides never overflow it.
int64_t CellCount(Engine::Int2 size) { return static_cast<int64_t>(size.x) * size.y; }

bool Matches(const std::vector<int32_t>& codes, Engine::Int2 size) {
    return static_cast<int64_t>(codes.size()) == CellCount(size);
}

// The size is tested before the allocation, because a negative side converted to the vector's
// unsigned length would become enormous. For size {2, 3} and six codes, cell (1, 2) comes from
// codes[2 + 1 * 3], the last one.
LevelSetting::Grid ReadGrid(Engine::Int2 size, const std::vector<int32_t>& codes) {
    if (!Buildable(size)) return {};
    LevelSetting::Grid grid(size.x, std::vector<int32_t>(size.y, CellCode::Floor));
    // Leaving here keeps the loop below from indexing past the end of a short array.
    if (!Matches(codes, size)) return grid;
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) grid[i][j] = codes[LevelSetting::StoredIndex({i, j}, size.y)];
    }
    return grid;
}

}  // namespace

LevelSetting::LevelSetting()
    : fieldSize{MinFieldSide, MinFieldSide},
      field(MinFieldSide, std::vector<int32_t>(MinFieldSide, CellCode::Floor)),
      serializedField(2, 0) {}

// The working grid stays empty here, so no player start is found until the rebuild.
LevelSetting::LevelSetting(Engine::Int2 size, std::vector<int32_t> codes)
    : fieldSize(size), serializedField(std::move(codes)) {}

Engine::Int2 LevelSetting::RebuiltSize(Engine::Int2 size) {
    return {std::max(size.x, MinFieldSide), std::max(size.y, MinFieldSide)};
}

LevelSetting LevelSetting::Rebuilt(Engine::Int2 size, std::vector<int32_t> codes) {
    LevelSetting layout(size, std::move(codes));
    layout.CreateNewField();
    return layout;
}

LevelSetting LevelSetting::Unreadable(std::string message) {
    LevelSetting layout({0, 0}, {});
    layout.unreadable = std::move(message);
    return layout;
}

LevelSetting::Grid LevelSetting::Field() const { return ReadGrid(fieldSize, serializedField); }

std::optional<Engine::Int2> LevelSetting::GetPlayerGridPosition() const {
    for (size_t i = 0; i < field.size(); ++i) {
        for (size_t j = 0; j < field[i].size(); ++j) {
            if (field[i][j] == CellCode::Player) return Engine::Int2{static_cast<int32_t>(i), static_cast<int32_t>(j)};
        }
    }
    return std::nullopt;
}

std::optional<std::string> LevelSetting::Validate() const {
    // Tested first: the empty 0 x 0 layout would otherwise be reported as holding 0 codes where a
    // 2 x 2 grid needs 4.
    if (!unreadable.empty()) return unreadable;
    // Judging the raised size gives the same verdict before and after the rebuild: {1, 4} with 4
    // codes counts as 2 x 4 and fails, as it needs 8.
    const Engine::Int2 size = RebuiltSize(fieldSize);
    // Asked of every layout the game reads: the words are made only for a layout that fails.
    const auto sizeText = [size] { return std::to_string(size.x) + " x " + std::to_string(size.y); };
    if (!Buildable(size)) {
        return "the grid is " + sizeText() + " cells; at most " + std::to_string(MaxFieldSide) +
               " cells per side are supported, so that the board plays smoothly on a phone";
    }
    if (!Matches(serializedField, size)) {
        return "the stored field holds " + std::to_string(serializedField.size()) + " codes, but a " + sizeText() +
               " grid needs " + std::to_string(CellCount(size));
    }
    if (std::find(serializedField.begin(), serializedField.end(), CellCode::Player) == serializedField.end()) {
        return "no cell holds the player start (code " + std::to_string(CellCode::Player) + ")";
    }
    return std::nullopt;
}

void LevelSetting::CreateNewField() {
    // Nothing was read to build from.
    if (!unreadable.empty()) return;
    fieldSize = RebuiltSize(fieldSize);
    field = ReadGrid(fieldSize, serializedField);
}

void LevelSetting::UpdateSerializedField() {
    // Only a grid that was built for the current size can be written back.
    if (!Buildable(fieldSize) || static_cast<int32_t>(field.size()) != fieldSize.x) return;
    // Filled apart from the member, so that a row of the wrong length can end the loop with the
    // stored array unchanged. The size check above caps this at 64 * 64 = 4096 codes.
    std::vector<int32_t> codes(static_cast<size_t>(CellCount(fieldSize)));
    for (int32_t i = 0; i < fieldSize.x; ++i) {
        if (static_cast<int32_t>(field[i].size()) != fieldSize.y) return;
        for (int32_t j = 0; j < fieldSize.y; ++j) codes[StoredIndex({i, j}, fieldSize.y)] = field[i][j];
    }
    serializedField = std::move(codes);
}

}  // namespace Settings::Levels
