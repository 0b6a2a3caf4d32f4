#pragma once
// Reads back what the bound framebuffer shows, for screenshots.

#include <cstdint>
#include <vector>

namespace Renderer {

// RGBA, 8 bits a channel, rows from the top of the image down (the order image files use).
std::vector<uint8_t> ReadFramebuffer(int width, int height);

}  // namespace Renderer
