#pragma once
// Places rectangles into a fixed-size sheet row by row ("shelves"): each rectangle goes to the
// right of the previous one on the current shelf, and a new shelf opens above the tallest one
// when the row is full. Glyphs of one font at one size are similar in height, which is where
// shelves waste little space.

#include <optional>

#include "engine/math_types.h"

namespace Renderer {

class ShelfPacker {
public:
    // `padding` pixels are kept free between rectangles and along the sheet's edges.
    ShelfPacker(int width, int height, int padding);

    // The top-left corner of a free width × height area, or nothing when the sheet is full.
    std::optional<Engine::Int2> Pack(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
    int padding;
    int shelfX;       // where the next rectangle on the current shelf starts
    int shelfY;       // top of the current shelf
    int shelfHeight;  // tallest rectangle on the current shelf
};

}  // namespace Renderer
