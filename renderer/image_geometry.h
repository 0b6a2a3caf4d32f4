#pragma once
// The triangles of an interface image: its node's rectangle (or the filled part of it) with the
// sprite's texture coordinates, tinted by the image's colour.

#include <cstdint>
#include <vector>

#include "engine/image.h"
#include "engine/rect.h"
#include "renderer/stream_vertex.h"

namespace Renderer {

struct ImageMesh {
    std::vector<StreamVertex> vertices;
    std::vector<uint16_t> indices;
};

// `localRect` is the node's rectangle in its own space; `localToWorld` places it (under an
// overlay canvas, world units are screen pixels). A filled image keeps FillAmount of itself:
// horizontal fills grow from the left edge, vertical ones from the bottom, radial ones clockwise
// from the top. The texture coordinates are cut with the rectangle, so the sprite never
// squeezes as the fill moves.
ImageMesh BuildImage(const Engine::Image& image, const Engine::Rect& localRect, const Engine::Mat4& localToWorld);

}  // namespace Renderer
