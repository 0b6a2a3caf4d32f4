/*
 * Stores a material's colours and textures as unsorted lists of id and value pairs, searched
 * linearly. Setters overwrite the pair that has the id or append a new one, so an id occurs at
 * most once per list.
 */
#include "engine/material.h"

#include "engine/shader_property.h"

namespace Engine {
namespace {

// Serves const and mutable lists alike; a missing id gives list.end(), which callers must test
// before dereferencing.
template <class V>
auto FindProperty(V& list, int32_t id) {
    auto it = list.begin();
    while (it != list.end() && it->first != id) ++it;
    return it;
}

}  // namespace

int32_t Material::ColorId() {
    static const int32_t id = ShaderProperty::ToId("_Color");
    return id;
}

int32_t Material::MainTexId() {
    static const int32_t id = ShaderProperty::ToId("_MainTex");
    return id;
}

int32_t Material::EdgeColorId() {
    static const int32_t id = ShaderProperty::ToId("_EdgeColor");
    return id;
}

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
    colors.emplace_back(ColorId(), Rgba{1, 1, 1, 1});
}

Rgba Material::GetColor(int32_t id) const {
    auto it = FindProperty(colors, id);
    return it == colors.end() ? Rgba{} : it->second;
}

void Material::SetColor(int32_t id, Rgba color) {
    auto it = FindProperty(colors, id);
    if (it == colors.end()) {
        colors.emplace_back(id, color);
    } else {
        it->second = color;
    }
}

std::shared_ptr<Texture2D> Material::GetTexture(int32_t id) const {
    auto it = FindProperty(textures, id);
    return it == textures.end() ? nullptr : it->second;
}

void Material::SetTexture(int32_t id, std::shared_ptr<Texture2D> texture) {
    auto it = FindProperty(textures, id);
    if (it == textures.end()) {
        textures.emplace_back(id, std::move(texture));
    } else {
        // A null texture keeps its entry in the list and reads the same as an unset property.
        it->second = std::move(texture);
    }
}

}  // namespace Engine
