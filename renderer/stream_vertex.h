#pragma once
// The vertex of everything built on the CPU each frame: trails, particles, sprites, interface
// images and text.

#include "engine/math_types.h"
#include "engine/rgba32.h"

namespace Renderer {

struct StreamVertex {
    Engine::Vec3 position{0};
    Engine::Vec2 uv{0};
    Engine::Rgba32 color{255, 255, 255, 255};
};

}  // namespace Renderer
