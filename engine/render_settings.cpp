/*
 * Keeps the fog settings in one static record, shared by all callers, which the accessors read and
 * write directly.
 */
#include "engine/render_settings.h"

namespace Engine {
namespace {

// These initialisers are both the starting state and what Reset restores.
struct RenderState {
    bool fog = false;
    Rgba fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
};

RenderState& CurrentRenderState() {
    static RenderState state;
    return state;
}

}  // namespace

bool RenderSettings::Fog() { return CurrentRenderState().fog; }
void RenderSettings::SetFog(bool enabled) { CurrentRenderState().fog = enabled; }
Rgba RenderSettings::FogColor() { return CurrentRenderState().fogColor; }
void RenderSettings::SetFogColor(Rgba color) { CurrentRenderState().fogColor = color; }
float RenderSettings::FogStart() { return CurrentRenderState().fogStart; }
float RenderSettings::FogEnd() { return CurrentRenderState().fogEnd; }
void RenderSettings::SetFogRange(float start, float end) {
    CurrentRenderState().fogStart = start;
    CurrentRenderState().fogEnd = end;
}
// Assigning an empty brace list builds a fresh record, so fog goes off and its range returns to 0
// to 300.
void RenderSettings::Reset() { CurrentRenderState() = {}; }

}  // namespace Engine
