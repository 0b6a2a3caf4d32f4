/*
 * Keeps a CPU-side grid of 8-bit colours whose length stays at width * height from the constructor
 * on. The bulk setters pass HoldsExactly before touching it, the single-pixel calls InRange. No
 * write here changes the version, so a batch of edits ends with Apply() for the renderer to pick
 * it up.
 */
#include "engine/texture2d.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.h"

namespace Engine {

Texture2D::Texture2D(int32_t w, int32_t h) : width(w), height(h) {
    if (width < 1 || height < 1) {
        Log::Error("Texture2D: size " + std::to_string(w) + " x " + std::to_string(h) +
                   " is not positive; using at least 1 x 1");
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    // Widened before multiplying, since the product of two int32_t sizes can overflow.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgba32{});
}

bool Texture2D::HoldsExactly(size_t count, const char* caller) const {
    if (count == pixels.size()) return true;
    Log::Error(std::string("Texture2D.") + caller + ": expected " + std::to_string(pixels.size()) + " colours for " +
               std::to_string(width) + " x " + std::to_string(height) + ", got " + std::to_string(count) +
               "; pixels left unchanged");
    return false;
}

void Texture2D::SetPixels(std::span<const Rgba> colors) {
    if (!HoldsExactly(colors.size(), "SetPixels")) return;
    for (size_t i = 0; i < colors.size(); ++i) pixels[i] = ToRgba32(colors[i]);
}

void Texture2D::SetPixels32(std::vector<Rgba32> colors) {
    if (HoldsExactly(colors.size(), "SetPixels32")) pixels = std::move(colors);
}

void Texture2D::SetPixel(int32_t x, int32_t y, Rgba color) {
    // In a texture 4 wide, x = 1, y = 2 lands at index 2 * 4 + 1 = 9.
    if (InRange(x, y)) pixels[static_cast<size_t>(y) * width + x] = ToRgba32(color);
}

Rgba Texture2D::GetPixel(int32_t x, int32_t y) const {
    return InRange(x, y) ? ToRgba(pixels[static_cast<size_t>(y) * width + x]) : Rgba{};
}

}  // namespace Engine
