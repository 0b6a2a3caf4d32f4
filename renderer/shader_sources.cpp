/*
 * Holds the GLSL text of five vertex and fragment pairs and exports each one, passed through
 * compactShader, as a plain C pointer. Within a pair, the outputs of the vertex stage must match
 * the fragment stage's inputs in name and type, or the program does not link. The lit and shadow
 * pairs both place a mesh with uModel and uLightViewProjection, and the colour and text pairs read
 * the same vertex attributes, so a change to one side of these usually needs the same change in
 * the other.
 */
#include "renderer/shader_sources.h"

#include <string_view>

#include "renderer/compact_shader.h"

namespace Renderer::ShaderSources {

// Lighting, fog and the shadow lookup work in world space, so uNormalMatrix has to turn normals
// into world space. The normal is normalized before the shadow offset is applied, which makes
// uNormalOffset a length in world units whatever the model's scale. Texture coordinates are scaled
// first and then shifted: 0.5 with scale 2 and offset 0.25 becomes 1.25.
constexpr std::string_view kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;  // xy: scale, zw: offset
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    // Looking the shadow up a little off the surface keeps lit faces free of self-shadowing.
    vShadow = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Colour is built in order: albedo, rim, light, fog; alpha skips light and fog. The rim is
// measured in the transformed vUv, so it expects 0 to 1 across a face: at (0.03, 0.5) the nearest
// edge is 0.03 away, inside the 0.06 rim. uToLight must have unit length, as it is not normalized
// here. Points outside the shadow map count as lit, and faces turned from the light skip the 16
// taps. A normal pointing up takes the sky ambient, one pointing down the ground's. With a fog
// range of 10 to 30, distance 20 gives half fog.
constexpr std::string_view kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec4 uEdgeColor;        // alpha 0: no rim
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uLit;             // 0: unlit material
uniform float uReceiveShadows;  // 0 or 1
uniform vec2 uShadowSoftness;   // kernel radius in shadow-map coordinates
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;

// A Poisson disc of 16 taps, turned by a different angle at every pixel: neighbouring pixels
// sample different points, so the penumbra becomes a fine even grain instead of the stepped
// copies that one fixed pattern leaves.
const int kTaps = 16;
const vec2 kDisc[16] = vec2[](
    vec2(-0.942, -0.399), vec2(0.946, -0.769), vec2(-0.094, -0.929), vec2(0.345, 0.294),
    vec2(-0.916, 0.458), vec2(-0.815, -0.879), vec2(-0.383, 0.277), vec2(0.975, 0.756),
    vec2(0.443, -0.975), vec2(0.537, -0.474), vec2(-0.265, -0.419), vec2(0.792, 0.191),
    vec2(-0.242, 0.997), vec2(-0.814, 0.914), vec2(0.200, 0.786), vec2(0.144, -0.141));

// Interleaved gradient noise: a cheap per-pixel value in [0, 1) without visible structure.
float PixelNoise() {
    return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
}

float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float angle = PixelNoise() * 6.2831853;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < kTaps; ++i) {
        lit += texture(uShadowMap, vec3(p.xy + turn * kDisc[i] * uShadowSoftness, p.z));
    }
    return lit / float(kTaps);
}

// A face's rim: this share of the face wide, softened over about a pixel.
const float kEdgeWidth = 0.06;

void main() {
    vec4 albedo = uColor * texture(uTexture, vUv);
    if (uEdgeColor.a > 0.0) {
        vec2 toEdge = min(vUv, 1.0 - vUv);
        float d = min(toEdge.x, toEdge.y);
        float aa = max(fwidth(d), 1e-4);
        float rim = 1.0 - smoothstep(kEdgeWidth - aa, kEdgeWidth + aa, d);
        albedo.rgb = mix(albedo.rgb, uEdgeColor.rgb, uEdgeColor.a * rim);
    }
    vec3 color = albedo.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float direct = max(dot(n, uToLight), 0.0);
        if (uReceiveShadows > 0.5 && direct > 0.0) direct *= Shadow();
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color = albedo.rgb * (ambient + uLightColor * direct);
    }
    if (uFog > 0.5) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    outColor = vec4(color, albedo.a);
}
)";

// The transform must agree with the light projection in the lit vertex shader, or the depths
// stored here would not be comparable with the ones looked up there. The normal offset is applied
// only to the lookup, not to the stored depth.
constexpr std::string_view kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Depth is written from gl_Position without any output here, but GL ES does not link a program
// that lacks a fragment stage.
constexpr std::string_view kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Attributes follow the field order of StreamVertex: position, uv, colour. There is no model
// matrix, so uMatrix must take the positions all the way to clip space.
constexpr std::string_view kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Alpha is multiplied like the colour: vertex alpha 0.5 on a texel of alpha 0.5 gives 0.25. A
// white vertex leaves the texture as it is.
constexpr std::string_view kColorFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// Takes the same inputs as the colour vertex shader; TextRenderer::Draw passes its localToClip as
// uMatrix.
constexpr std::string_view kTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;  // in distance-field units; 0.5 reaches the field's padding
out vec4 outColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float aa = max(fwidth(d) * 0.7, 1e-3);
    float face = smoothstep(0.5 - aa, 0.5 + aa, d);
    float edge = 0.5 - uOutlineWidth;
    float outline = uOutlineWidth > 0.0 ? smoothstep(edge - aa, edge + aa, d) : face;
    vec4 color = mix(uOutlineColor, vColor, face);
    outColor = vec4(color.rgb, color.a * outline);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Id 1 gives x = 1 * 4 - 1 = 3 and id 2
// gives y = 2 * 2 - 1 = 3. vHeight runs from 0 at the bottom of the view to 1 at its top, and
// reaches 2 only at the corner that is clipped away. With z equal to w the depth is 1, the far
// plane.
constexpr std::string_view kBackgroundVertex = R"(#version 300 es
out float vHeight;
void main() {
    // One triangle that covers the view: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The smoothstep flattens the gradient at both ends: a quarter of the way up, about 16% of uTop is
// mixed in.
constexpr std::string_view kBackgroundFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
    outColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// ShaderProgram hands these to GL without a length, so the text behind each pointer must end with
// a zero character.
const char* const LitVertex = compactShader<kLitVertex>.data();
const char* const LitFragment = compactShader<kLitFragment>.data();
const char* const ShadowVertex = compactShader<kShadowVertex>.data();
const char* const ShadowFragment = compactShader<kShadowFragment>.data();
const char* const ColorVertex = compactShader<kColorVertex>.data();
const char* const ColorFragment = compactShader<kColorFragment>.data();
const char* const TextVertex = compactShader<kTextVertex>.data();
const char* const TextFragment = compactShader<kTextFragment>.data();
const char* const BackgroundVertex = compactShader<kBackgroundVertex>.data();
const char* const BackgroundFragment = compactShader<kBackgroundFragment>.data();

}  // namespace Renderer::ShaderSources
