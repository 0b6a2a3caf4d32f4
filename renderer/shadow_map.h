#pragma once
// The depth texture the light renders into, sampled with depth comparison so that every tap of
// the soft-shadow kernel is itself filtered.

#include "renderer/gl.h"

namespace Renderer {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Binds the map's framebuffer and viewport and clears the depth.
    void BeginPass() const;
    // False when the platform cannot render depth into a texture; shadows are then skipped.
    bool Complete() const { return complete; }
    GLuint Texture() const { return depthTexture; }
    int Size() const { return size; }

private:
    int size;
    bool complete = false;
    GLuint depthTexture = 0;
    GLuint framebuffer = 0;
};

}  // namespace Renderer
