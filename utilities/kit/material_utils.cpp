/*
 * Changes one coordinate of a material's texture offset or scale by reading the pair, replacing
 * one half and writing the pair back.
 */
#include "utilities/kit/material_utils.h"

namespace Utilities {

void MaterialUtils::SetTextureOffsetX(Engine::Material& material, float x) {
    Engine::Vec2 offset = material.MainTextureOffset();
    // Only the local copy changes here; the setter call applies it. Offset (0.25, 0.5) with x =
    // 0.75 becomes (0.75, 0.5).
    offset.x = x;
    material.SetMainTextureOffset(offset);
}

void MaterialUtils::SetTextureOffsetY(Engine::Material& material, float y) {
    Engine::Vec2 offset = material.MainTextureOffset();
    offset.y = y;
    material.SetMainTextureOffset(offset);
}

void MaterialUtils::SetTextureScaleX(Engine::Material& material, float x) {
    Engine::Vec2 scale = material.MainTextureScale();
    scale.x = x;
    material.SetMainTextureScale(scale);
}

void MaterialUtils::SetTextureScaleY(Engine::Material& material, float y) {
    Engine::Vec2 scale = material.MainTextureScale();
    scale.y = y;
    material.SetMainTextureScale(scale);
}

}  // namespace Utilities
