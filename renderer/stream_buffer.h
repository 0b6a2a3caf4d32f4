#pragma once
// A vertex and index buffer refilled for every draw of CPU-built geometry.

#include <cstdint>
#include <span>

#include "renderer/gl.h"
#include "renderer/stream_vertex.h"

namespace Renderer {

class StreamBuffer {
public:
    StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer();

    // Uploads and draws triangles with whatever program and state are bound.
    void Draw(std::span<const StreamVertex> vertices, std::span<const uint16_t> indices);

private:
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

}  // namespace Renderer
