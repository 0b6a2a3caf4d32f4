/*
 * Turns a layout into text row by row, choosing one character for each cell from its code and the
 * layout's start.
 */
#include "tools/levels/layout_drawing.h"

namespace Tools {

using Settings::Levels::CellCode;

std::string DrawLayout(const Rules::BoardLayout& layout) {
    const Engine::Int2 size = layout.Size();
    const auto start = layout.PlayerStart();
    std::string picture;
    // Each row takes one character more than its width, for the line break: 5 by 4 cells need 24.
    picture.reserve(static_cast<size_t>((size.x + 1) * size.y));
    for (int32_t j = 0; j < size.y; ++j) {
        for (int32_t i = 0; i < size.x; ++i) {
            const int32_t code = layout.Code({i, j});
            // Compared by position, before the code, so just one cell can become 'P'.
            if (start && *start == Engine::Int2{i, j}) {
                picture += 'P';
            } else if (code == CellCode::Empty) {
                picture += ' ';
            } else if (code == CellCode::Cube) {
                picture += 'c';
            } else {
                picture += '.';
            }
        }
        picture += '\n';
    }
    return picture;
}

}  // namespace Tools
