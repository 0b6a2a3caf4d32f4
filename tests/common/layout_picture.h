#pragma once
// Layouts for tests drawn as the screen shows them: one string per row, top row first (j = 0),
// columns left to right (i = 0 up). '.' floor, ' ' hole, 'c' cube, 'P' player start.

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/board_layout.h"

namespace Testing {

inline Rules::BoardLayout LayoutPicture(const std::vector<std::string>& lines)
{
    const auto width = static_cast<int32_t>(lines.front().size());
    const auto height = static_cast<int32_t>(lines.size());
    std::vector<int32_t> codes(static_cast<size_t>(width * height));
    for (int32_t j = 0; j < height; ++j) {
        if (static_cast<int32_t>(lines[static_cast<size_t>(j)].size()) != width) throw std::invalid_argument("ragged picture");
        for (int32_t i = 0; i < width; ++i) {
            int32_t code = 0;
            switch (lines[static_cast<size_t>(j)][static_cast<size_t>(i)]) {
            case ' ': code = Rules::kEmptyCode; break;
            case '.': code = Rules::kFloorCode; break;
            case 'c': code = Rules::kCubeCode; break;
            case 'P': code = Rules::kPlayerCode; break;
            default: throw std::invalid_argument("unknown picture character");
            }
            codes[static_cast<size_t>(j + i * height)] = code;
        }
    }
    return Rules::BoardLayout({width, height}, codes);
}

}  // namespace Testing
