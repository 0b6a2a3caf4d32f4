#include "engine/render_settings.h"

namespace Engine {
namespace {

struct RenderState {
    bool fog = false;
    Rgba fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
};

RenderState& State() {
    static RenderState state;
    return state;
}

}  // namespace

bool RenderSettings::Fog() { return State().fog; }
void RenderSettings::SetFog(bool enabled) { State().fog = enabled; }
Rgba RenderSettings::FogColor() { return State().fogColor; }
void RenderSettings::SetFogColor(Rgba color) { State().fogColor = color; }
float RenderSettings::FogStart() { return State().fogStart; }
float RenderSettings::FogEnd() { return State().fogEnd; }
void RenderSettings::SetFogRange(float start, float end) {
    State().fogStart = start;
    State().fogEnd = end;
}
void RenderSettings::Reset() { State() = {}; }

}  // namespace Engine
