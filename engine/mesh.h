#pragma once
// Triangle mesh data for the renderer, shared between renderers by pointer.
//
// Winding: each triangle's corners run counter-clockwise on screen when its face is seen from
// outside through a Camera's view and projection, which is GL's default front face. In world
// coordinates that means cross(b - a, c - a) points inwards (the world is left-handed: +X right,
// +Y up, +Z forward).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace Engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint16_t> indices;  // three per triangle
    Box3 localBounds;

    // A cube of edge 1 centred on the origin, named "Cube": 24 vertices, so each face is flat,
    // and texture coordinates running 0..1 across every face.
    static std::shared_ptr<const Mesh> UnitCube();
    // The built-in mesh of that name ("Cube"), or null.
    static std::shared_ptr<const Mesh> Find(std::string_view name);
};

}  // namespace Engine
