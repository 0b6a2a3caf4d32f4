/*
 * Turns a level's grid of columns into one flat list of cell codes with its size. The constructor
 * checks that both sides are at least 1 and that the count of codes fits them, so a layout that
 * disagrees with its size ends in an exception.
 */
#include "tools/rules/board_layout.h"

#include <stdexcept>
#include <string>

namespace Tools {

BoardLayout::BoardLayout(Engine::Int2 size, std::vector<int32_t> codes) : size(size), codes(std::move(codes))
{
    if (size.x < 1 || size.y < 1) {
        throw std::invalid_argument("grid size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    " has an empty side");
    }
    // The parameter has been moved from, hence this->codes; the product is taken in 64 bits so
    // that large sides cannot overflow it.
    if (static_cast<int64_t>(this->codes.size()) != static_cast<int64_t>(size.x) * size.y) {
        throw std::invalid_argument("grid size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    " needs " + std::to_string(static_cast<int64_t>(size.x) * size.y) +
                                    " cell codes, found " + std::to_string(this->codes.size()));
    }
}

BoardLayout BoardLayout::FromLevelSetting(const Settings::Levels::LevelSetting& layout)
{
    if (auto reason = layout.Validate()) throw std::invalid_argument(*reason);
    // The game reads the grid through Field, so the tools do too.
    const Settings::Levels::LevelSetting::Grid grid = layout.Field();
    const auto width = static_cast<int32_t>(grid.size());
    const auto height = static_cast<int32_t>(grid.empty() ? 0 : grid.front().size());
    std::vector<int32_t> codes;
    codes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Columns follow one another, so cell (i, j) lands at i * height + j: in a 3 x 2 grid, (1, 0)
    // is at index 2.
    for (const auto& column : grid) codes.insert(codes.end(), column.begin(), column.end());
    return BoardLayout({width, height}, std::move(codes));
}

std::optional<Engine::Int2> BoardLayout::PlayerStart() const
{
    // With several player codes, the lowest column wins, then the lowest j.
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) {
            if (Code({i, j}) == kPlayerCode) return Engine::Int2{i, j};
        }
    }
    return std::nullopt;
}

}  // namespace Tools
