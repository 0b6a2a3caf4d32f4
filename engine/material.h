#pragma once
// What a renderer draws a surface with: a shader kind and its properties. Properties are
// addressed by ShaderProperty ids; "_Color" and "_MainTex" have shortcuts. Materials are shared
// between renderers by pointer; a copy shares the textures of the original.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "engine/texture2d.h"

namespace Engine {

class Material {
public:
    // The shader kinds the renderer knows.
    static constexpr const char* Lit = "Lit";
    static constexpr const char* Unlit = "Unlit";

    explicit Material(std::string name = "Material", std::string shader = Lit);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Shader() const { return shader; }
    void SetShader(std::string value) { shader = std::move(value); }

    // An unset colour property reads as transparent black; "_Color" starts opaque white.
    Rgba GetColor(int32_t propertyId) const;
    void SetColor(int32_t propertyId, Rgba color);
    Rgba Color() const { return GetColor(ColorId()); }
    void SetColor(Rgba color) { SetColor(ColorId(), color); }

    std::shared_ptr<Texture2D> GetTexture(int32_t propertyId) const;
    void SetTexture(int32_t propertyId, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTexId(), std::move(texture)); }

    // Placement of the main texture: uv' = uv * scale + offset.
    Vec2 MainTextureOffset() const { return mainTextureOffset; }
    void SetMainTextureOffset(Vec2 value) { mainTextureOffset = value; }
    Vec2 MainTextureScale() const { return mainTextureScale; }
    void SetMainTextureScale(Vec2 value) { mainTextureScale = value; }

    static int32_t ColorId();
    static int32_t MainTexId();
    // "_EdgeColor": a lit material draws a thin rim of this colour along the edges of each face
    // (where its texture coordinates reach 0 or 1), its alpha how strongly; unset, no rim.
    static int32_t EdgeColorId();

private:
    std::string name;
    std::string shader;
    std::vector<std::pair<int32_t, Rgba>> colors;
    std::vector<std::pair<int32_t, std::shared_ptr<Texture2D>>> textures;
    Vec2 mainTextureOffset{0};
    Vec2 mainTextureScale{1};
};

}  // namespace Engine
