#pragma once
// Scene-wide render switches the renderer reads for every camera.

#include "engine/math_types.h"

namespace Engine {

class RenderSettings {
public:
    // Linear distance fog from FogStart to FogEnd (world units from the camera).
    static bool Fog();
    static void SetFog(bool enabled);
    static Rgba FogColor();
    static void SetFogColor(Rgba color);
    static float FogStart();
    static float FogEnd();
    static void SetFogRange(float start, float end);
    static void Reset();
};

}  // namespace Engine
