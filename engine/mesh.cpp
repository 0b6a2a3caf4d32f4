#include "engine/mesh.h"

namespace Engine {
namespace {

std::shared_ptr<const Mesh> MakeUnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    // Per face: outward normal, then the face's right (u) and up (v) as a viewer outside sees it.
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front
    };
    const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Face& f : faces) {
        const auto base = static_cast<uint16_t>(mesh->positions.size());
        for (Vec2 c : corners) {
            mesh->positions.push_back(f.normal * 0.5f + f.u * (c.x - 0.5f) + f.v * (c.y - 0.5f));
            mesh->normals.push_back(f.normal);
            mesh->uvs.push_back(c);
        }
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh->indices.push_back(static_cast<uint16_t>(base + i));
    }
    mesh->localBounds = {Vec3(0), Vec3(1)};
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::UnitCube() {
    static const std::shared_ptr<const Mesh> cube = MakeUnitCube();
    return cube;
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view name) { return name == "Cube" ? UnitCube() : nullptr; }

}  // namespace Engine
