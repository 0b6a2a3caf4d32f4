#pragma once
// GL copies of the game's textures: uploaded on first use and again whenever the texture's
// version moves on, freed once the texture is gone. A missing texture draws as plain white, so
// a material without one shows its colour.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/texture2d.h"
#include "renderer/gl.h"

namespace Renderer {

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    GLuint Get(const std::shared_ptr<Engine::Texture2D>& texture);
    GLuint White() const { return white; }
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Engine::Texture2D> source;
        GLuint name = 0;
        uint64_t version = 0;
    };
    std::map<const Engine::Texture2D*, Entry> entries;
    GLuint white = 0;
};

}  // namespace Renderer
