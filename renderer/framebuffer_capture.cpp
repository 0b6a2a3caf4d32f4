/*
 * Reads the pixels into one tightly packed buffer and flips it in place; a width or height of zero
 * or less gives an empty vector.
 */
#include "renderer/framebuffer_capture.h"

#include <algorithm>
#include <cstddef>

#include "renderer/gl.h"

namespace Renderer {

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // With a larger alignment GL could pad the rows, and the data would no longer fit the buffer
    // sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row up.
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
        // An odd height leaves the middle row alone: of 5 rows, 0 swaps with 4 and 1 with 3.
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<ptrdiff_t>(bottom * row));
    }
    return pixels;
}

}  // namespace Renderer
