/*
 * Records the StreamVertex layout once in a vertex array object, then replaces the contents of
 * both buffers on each non-empty draw. Indices are 16-bit and count from the start of the given
 * vertices, so one draw can address at most 65536 of them.
 */
#include "renderer/stream_buffer.h"

#include <cstddef>

namespace Renderer {

StreamBuffer::StreamBuffer() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array object remembers this binding, so it must be bound first; Draw relies on
    // that and does not bind the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(StreamVertex, color)));
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void StreamBuffer::Draw(std::span<const StreamVertex> vertices, std::span<const uint16_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    glBindVertexArray(vao);
    // Unlike the index buffer, this binding is not part of the vertex array object and has to be
    // set before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}

}  // namespace Renderer
