#pragma once
// GL buffers of the meshes the scene draws, made on first use and freed once the mesh is gone.

#include <map>
#include <memory>

#include "engine/mesh.h"
#include "renderer/gl.h"

namespace Renderer {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    const GpuMesh& Get(const std::shared_ptr<const Engine::Mesh>& mesh);
    // Frees the buffers of meshes nobody holds any more.
    void Collect();

private:
    struct Entry {
        std::weak_ptr<const Engine::Mesh> source;
        GpuMesh gpu;
    };
    static void Free(GpuMesh& gpu);
    std::map<const Engine::Mesh*, Entry> entries;
};

}  // namespace Renderer
