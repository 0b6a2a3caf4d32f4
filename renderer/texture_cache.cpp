/*
 * Maps each live texture object to a GL texture, keyed by its address and guarded by a weak
 * pointer, so the cache does not keep textures alive. Get creates or refreshes the copy on demand,
 * and Collect frees the copies whose source has gone. Get binds a texture only while uploading, so
 * callers must bind the returned name themselves.
 */
#include "renderer/texture_cache.h"

namespace Renderer {

namespace {

void Upload(const Engine::Texture2D& texture, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Sets the alignment explicitly, as the setting is shared by all uploads in the context.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const GLint wrap = texture.Wrap() == Engine::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (texture.Filter()) {
    case Engine::FilterMode::Point: minFilter = magFilter = GL_NEAREST; break;
    case Engine::FilterMode::Bilinear: break;
    case Engine::FilterMode::Trilinear:
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
        // Mipmaps are built from the level uploaded above, so this has to follow it and run again
        // on every upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

}  // namespace

TextureCache::TextureCache() {
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and a texture with a single level would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white);
}

GLuint TextureCache::Get(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) return white;
    auto it = entries.find(texture.get());
    // A new texture may be allocated at the address of a destroyed one. The weak pointer then no
    // longer locks to the same object, and the stale copy is dropped.
    if (it != entries.end() && it->second.source.lock() != texture) {
        glDeleteTextures(1, &it->second.name);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        Entry entry{texture, 0, 0};
        glGenTextures(1, &entry.name);
        Upload(*texture, entry.name);
        entry.version = texture->Version();
        it = entries.emplace(texture.get(), entry).first;
    } else if (it->second.version != texture->Version()) {
        // Uploads into the existing name, so names handed out earlier for this texture stay valid.
        Upload(*texture, it->second.name);
        it->second.version = texture->Version();
    }
    return it->second.name;
}

void TextureCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            // Erasing invalidates the iterator, so the loop continues from the one returned.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Renderer
