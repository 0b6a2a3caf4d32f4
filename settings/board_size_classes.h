#pragma once
// The sizes of board that share one scale on screen. Designer data from
// content/settings/board_size_classes.json:
//
//   {"sizeClasses": [{"width": 6, "depth": 8}, {"width": 8, "depth": 10}]}
//
// A board belongs to the first class that holds it (its width and depth in cells no larger than
// the class's) and is framed as if it had the class's whole size, so that neighbouring levels of
// one class show their tiles at one size instead of each board filling the view on its own. A
// board larger than every class, or a game without the file, frames its own size.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math_types.h"
#include "settings/load_result.h"

namespace Settings {

struct BoardSizeClasses {
    static constexpr const char* File = "settings/board_size_classes.json";

    // Width (x) and depth (y) in cells, in the order they are tried.
    std::vector<Engine::Int2> list;

    // The first class that holds a board of this many cells across and deep.
    std::optional<Engine::Int2> ClassOf(Engine::Int2 cells) const;

    // A missing file reads as no classes; a broken one fails with a message naming the place.
    static LoadResult<BoardSizeClasses> Load(const std::filesystem::path& file);
};

}  // namespace Settings
