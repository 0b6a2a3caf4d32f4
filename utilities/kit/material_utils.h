#pragma once
// Setting one coordinate of a material's main texture placement, keeping the other.

#include "engine/material.h"

namespace Utilities {

class MaterialUtils {
public:
    static void SetTextureOffsetX(Engine::Material& material, float x);
    static void SetTextureOffsetY(Engine::Material& material, float y);
    static void SetTextureScaleX(Engine::Material& material, float x);
    static void SetTextureScaleY(Engine::Material& material, float y);
};

}  // namespace Utilities
