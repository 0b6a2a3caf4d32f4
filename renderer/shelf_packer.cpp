/*
 * Fills a sheet with one moving cursor; closed shelves are not revisited and space is never given
 * back.
 */
#include "renderer/shelf_packer.h"

#include <algorithm>

namespace Renderer {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width(width), height(height), padding(padding), shelfX(padding), shelfY(padding), shelfHeight(0) {}

std::optional<Engine::Int2> ShelfPacker::Pack(int w, int h) {
    if (w <= 0 || h <= 0) return Engine::Int2{shelfX, shelfY};
    if (w + 2 * padding > width || h + 2 * padding > height) return std::nullopt;
    // With width 100, padding 2 and shelfX at 70, a width of 30 would need 102, so a new shelf
    // opens.
    if (shelfX + w + padding > width) {
        shelfY += shelfHeight + padding;
        shelfX = padding;
        shelfHeight = 0;
    }
    if (shelfY + h + padding > height) return std::nullopt;
    Engine::Int2 at{shelfX, shelfY};
    shelfX += w + padding;
    shelfHeight = std::max(shelfHeight, h);
    return at;
}

}  // namespace Renderer
