#pragma once
// A texture the game fills on the CPU. Pixels are stored row by row from the bottom row up
// (index = row * width + column, row 0 at texture coordinate v = 0), which is the order GL
// uploads them in. The renderer uploads again whenever Version() changes, which Apply() does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "engine/rgba32.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    // A size below 1 is logged and raised to 1, so a texture always has pixels.
    Texture2D(int32_t width, int32_t height);

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Takes exactly Width() * Height() colours; any other count is logged and changes nothing.
    void SetPixels(std::span<const Rgba> colors);
    // The same with colours already in 8-bit channels, taken as they are.
    void SetPixels32(std::vector<Rgba32> colors);
    // Out-of-range coordinates are ignored (set) or read as transparent black (get).
    void SetPixel(int32_t x, int32_t y, Rgba color);
    Rgba GetPixel(int32_t x, int32_t y) const;
    const std::vector<Rgba32>& Pixels() const { return pixels; }

    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode value) { filter = value; }
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value) { wrap = value; }

    // Hands the pixels to the renderer: bumps the version it watches.
    void Apply() { ++version; }
    uint64_t Version() const { return version; }

private:
    bool InRange(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Whether `count` colours fill the texture exactly; logs, naming `caller`, where not.
    bool HoldsExactly(size_t count, const char* caller) const;

    std::string name;
    int32_t width;
    int32_t height;
    std::vector<Rgba32> pixels;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    uint64_t version = 0;
};

}  // namespace Engine
