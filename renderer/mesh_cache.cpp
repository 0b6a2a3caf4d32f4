/*
 * Copies a mesh into GL buffers the first time it is asked for and returns the same buffers on
 * later calls. Entries are keyed by the mesh's address and hold only a weak reference, so the
 * cache never keeps a mesh alive. Buffers are released when an address turns out to hold another
 * mesh, when Collect finds the mesh gone, or when the cache is destroyed. A current GL context is
 * needed throughout, in the destructor too.
 */
#include "renderer/mesh_cache.h"

#include <cstddef>
#include <vector>

namespace Renderer {

namespace {

// Interleaved position, normal, uv.
struct MeshVertex {
    Engine::Vec3 position;
    Engine::Vec3 normal;
    Engine::Vec2 uv;
};

GpuMesh Upload(const Engine::Mesh& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        // Missing attributes get defaults instead of a read past the end: with 8 positions and 4
        // normals, vertices 4 to 7 point straight up.
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Engine::Vec3(0, 1, 0);
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Engine::Vec2(0);
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first. A draw then binds only the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries) Free(entry.gpu);
}

const GpuMesh& MeshCache::Get(const std::shared_ptr<const Engine::Mesh>& mesh) {
    auto it = entries.find(mesh.get());
    // The same address may belong to a new mesh once the old one is gone.
    if (it != entries.end() && it->second.source.lock() != mesh) {
        Free(it->second.gpu);
        entries.erase(it);
        it = entries.end();
    }
    // The mesh must not be null, since it is dereferenced here. The returned reference survives
    // later insertions, but not the erasure of its entry.
    if (it == entries.end()) it = entries.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
    return it->second.gpu;
}

void MeshCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Free(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteVertexArrays(1, &gpu.vao);
    // Clears the names and the index count, so nothing deleted can be drawn or freed twice.
    gpu = {};
}

}  // namespace Renderer
