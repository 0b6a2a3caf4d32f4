/*
 * Draws one frame of a scene for a camera: the mesh renderers are split into opaque and blended
 * lists, the shadow casters go into a shadow map, and then background, meshes, sprites, trails,
 * particles, world texts and canvases are painted over one another. The passes share those lists
 * and the view-projection matrix, both set at the start of the frame. They also rely on the blend,
 * depth and culling state that Render sets between them, so their order matters. Mesh buffers and
 * textures come from caches swept at the end of the frame, while sprites, trails and particles are
 * streamed anew.
 */
#include "renderer/scene_renderer.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/render_settings.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/stable_sort.h"
#include "engine/text_mesh.h"
#include "engine/trail_renderer.h"
#include "engine/transform.h"
#include "renderer/canvas_renderer.h"
#include "renderer/font.h"
#include "renderer/gl.h"
#include "renderer/mesh_cache.h"
#include "renderer/particle_billboards.h"
#include "renderer/shader_program.h"
#include "renderer/shader_sources.h"
#include "renderer/shadow_frustum.h"
#include "renderer/shadow_map.h"
#include "renderer/stream_buffer.h"
#include "renderer/text_renderer.h"
#include "renderer/text_style_of.h"
#include "renderer/texture_cache.h"
#include "renderer/trail_ribbon.h"

namespace Renderer {

namespace {

using Engine::Mat4;
using Engine::Rgba;
using Engine::Vec3;

// The mask holds one bit per layer: with mask 0x20, layer 5 is drawn and layer 4 is not. A layer
// outside 0..31 is hidden, which also keeps the shift within the width of the mask.
bool Visible(const Engine::Component& c, uint32_t cullingMask) {
    const int32_t layer = c.GetSceneObject().Layer();
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

Vec3 Rgb(Rgba c) { return {c.r, c.g, c.b}; }

// Moves each channel towards white by `amount`: 0.2 lifted by 0.35 becomes 0.2 * 0.65 + 0.35 =
// 0.48. The result is opaque whatever the alpha of the input.
Rgba Lighter(Rgba c, float amount) {
    return {glm::mix(c.r, 1.0f, amount), glm::mix(c.g, 1.0f, amount), glm::mix(c.b, 1.0f, amount), 1};
}

// One mesh to draw this frame. The pointers are borrowed from the scene, so an entry must not be
// used once the scene may have changed; Gather rebuilds the lists each frame. The model matrix is
// a copy, so the shadow and the colour pass place the mesh identically.
struct MeshDraw {
    const Engine::MeshRenderer* renderer;
    const Engine::Material* material;
    Mat4 model;
    float distance;  // from the camera, for ordering blended meshes
};

}  // namespace

// Owns the GL objects of the renderer, so a GL context must be current while it is built, used and
// destroyed.
struct SceneRenderer::State {
    explicit State(const std::filesystem::path& fontFile) : text(Font::Load(fontFile)), canvas(text, textures, stream) {
        lit.Build("lit", ShaderSources::LitVertex, ShaderSources::LitFragment);
        shadow.Build("shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment);
        color.Build("color", ShaderSources::ColorVertex, ShaderSources::ColorFragment);
        background.Build("background", ShaderSources::BackgroundVertex, ShaderSources::BackgroundFragment);
        glGenVertexArrays(1, &emptyVao);
        // A browser holds GL commands back until something asks it to send them: sent now, the
        // shaders compile in its GPU process while the caller goes on, rather than at first use.
        glFlush();
    }
    ~State() { glDeleteVertexArrays(1, &emptyVao); }

    void Render(const Engine::Scene& scene, Engine::Camera& camera, int width, int height);
    void Gather(const Engine::Scene& scene, const Engine::Camera& camera);
    void DrawBackground(const Engine::Camera& camera);
    ShadowFrustum DrawShadowMap();
    void DrawMeshes(const std::vector<MeshDraw>& draws, const Engine::Camera& camera, const ShadowFrustum& frustum);
    void DrawSprites(const Engine::Scene& scene, const Engine::Camera& camera);
    void DrawTrails(const Engine::Scene& scene, const Engine::Camera& camera);
    void DrawParticles(const Engine::Scene& scene, const Engine::Camera& camera);
    void DrawWorldTexts(const Engine::Scene& scene, const Engine::Camera& camera);

    Look look;
    TextureCache textures;
    MeshCache meshes;
    StreamBuffer stream;
    TextRenderer text;
    // Built from `text`, `textures` and `stream`. Members are constructed in the order of
    // declaration, so those three must stay above this one.
    CanvasRenderer canvas;
    std::unique_ptr<ShadowMap> shadowMap;  // made at the size the look asks for
    ShaderProgram lit, shadow, color, background;
    // Bound for the background, which has no vertex data: a core profile refuses to draw without a
    // vertex array.
    GLuint emptyVao = 0;
    Mat4 viewProjection{1};
    std::vector<MeshDraw> opaque, blended;
};

SceneRenderer::SceneRenderer(const std::filesystem::path& fontFile) : state(std::make_unique<State>(fontFile)) {}
// Defined here, where State is a complete type, because deleting it needs its full definition.
SceneRenderer::~SceneRenderer() = default;

const Look& SceneRenderer::GetLook() const { return state->look; }
void SceneRenderer::SetLook(const Look& look) { state->look = look; }

bool SceneRenderer::PrepareAhead() { return state->text.BakeAhead(); }

void SceneRenderer::Render(const Engine::Scene& scene, Engine::Camera& camera, int width, int height) {
    state->Render(scene, camera, width, height);
}

void SceneRenderer::State::Render(const Engine::Scene& scene, Engine::Camera& camera, int width, int height) {
    // Raised before anything is read, so what the handlers change in the scene or the camera shows
    // in this same frame.
    camera.PreRender.Raise();
    Gather(scene, camera);
    viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();

    // Needs the lists from Gather, and runs before the view is set up: the target, viewport,
    // blending and depth settings it leaves behind are all replaced below.
    const ShadowFrustum frustum = DrawShadowMap();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writing must be on or the old depths would survive. Colour
    // is not cleared; that is left to the background pass.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawMeshes(opaque, camera, frustum);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel keeps it opaque: alpha 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against the opaque depths but write none, so they cannot cut
    // holes in what is drawn behind or through them later.
    glDepthMask(GL_FALSE);
    DrawMeshes(blended, camera, frustum);
    // Sprites, ribbons and quads are flat and may be seen from behind or mirrored by a negative
    // scale, so both faces are drawn from here on.
    glDisable(GL_CULL_FACE);
    DrawSprites(scene, camera);
    DrawTrails(scene, camera);
    DrawParticles(scene, camera);
    DrawWorldTexts(scene, camera);

    // Canvases come last and ignore depth, so they cover the scene however near its objects are.
    glDisable(GL_DEPTH_TEST);
    canvas.Draw(scene, look);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Swept after the last draw, when no buffer or texture fetched during this frame is needed any
    // more.
    meshes.Collect();
    textures.Collect();
    camera.PostRender.Raise();
}

void SceneRenderer::State::Gather(const Engine::Scene& scene, const Engine::Camera& camera) {
    opaque.clear();
    blended.clear();
    const Vec3 eye = camera.GetTransform().Position();
    for (const Engine::MeshRenderer* r : scene.FindObjectsOfType<Engine::MeshRenderer>()) {
        const auto& material = r->DrawnMaterial();
        if (!r->SharedMesh() || !material || !Visible(*r, camera.CullingMask())) continue;
        const Engine::Transform& t = r->GetTransform();
        // The distance runs to the object's origin, not to its nearest surface.
        MeshDraw draw{r, material.get(), t.LocalToWorld(), glm::distance(eye, t.Position())};
        // An alpha of 0 drops the mesh from every pass, its shadow included; 0.5 makes it blended;
        // 0.9995 counts as opaque, so a fade that ends a rounding error short of 1 still writes
        // depth.
        const float alpha = material->Color().a;
        if (alpha <= 0) continue;
        (alpha < 0.999f ? blended : opaque).push_back(draw);
    }
    // Farthest first, as blending needs. The stable sort keeps meshes at equal distance in the
    // scene's order, so they don't swap from one frame to the next. Opaque meshes need no sorting
    // because the depth test settles them.
    Engine::StableSort(blended, [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

// The camera's own top colour wins over the look's gradient, and the gradient over a top shade
// derived from the camera's background colour.
void SceneRenderer::State::DrawBackground(const Engine::Camera& camera) {
    BackgroundGradient g;
    if (camera.BackgroundTopColor()) {
        g = {*camera.BackgroundTopColor(), camera.BackgroundColor()};
    } else if (look.background) {
        g = *look.background;
    } else {
        g.bottom = camera.BackgroundColor();
        g.top = Lighter(g.bottom, look.backgroundLift);
    }
    background.Use();
    glUniform3fv(background.Uniform("uTop"), 1, glm::value_ptr(Rgb(g.top)));
    glUniform3fv(background.Uniform("uBottom"), 1, glm::value_ptr(Rgb(g.bottom)));
    glBindVertexArray(emptyVao);
    // With no attributes supplied, the shader has only the vertex number to place the three
    // corners from. The depth test is off here, which also stops depth writes, so the freshly
    // cleared depths stay intact.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Fills the shadow map and returns the light's frustum that DrawMeshes needs to read it. An empty
// frustum means no shadows this frame: DrawMeshes checks its width and then ignores the map, whose
// contents may be from an earlier frame.
ShadowFrustum SceneRenderer::State::DrawShadowMap() {
    const int mapSize = std::clamp(look.shadowMapSize, 64, 4096);
    // Compared with the clamped size: a look asking for 8192 gets 4096, and comparing with 8192
    // would rebuild the map every frame.
    if (!shadowMap || shadowMap->Size() != mapSize) shadowMap = std::make_unique<ShadowMap>(mapSize);
    if (!shadowMap->Complete()) return {};
    std::vector<Engine::Box3> receivers, casters;
    for (const MeshDraw& d : opaque) {
        // Only opaque lit meshes count as receivers when the frustum is fitted. Blended meshes can
        // still show shadows in DrawMeshes, but they have no say in the fit.
        const bool litMaterial = d.material->Shader() == Engine::Material::Lit;
        if (d.renderer->ReceiveShadows() && litMaterial) receivers.push_back(d.renderer->Bounds());
        if (d.renderer->CastShadows()) casters.push_back(d.renderer->Bounds());
    }
    // Fading meshes keep their shadow while they are mostly there.
    for (const MeshDraw& d : blended) {
        // This test must match the one in the drawing loop below, or a mesh would be drawn without
        // being part of the fit. At alpha 0.6 a mesh casts, at 0.4 it doesn't.
        if (d.renderer->CastShadows() && d.material->Color().a >= 0.5f) casters.push_back(d.renderer->Bounds());
    }
    const ShadowFrustum frustum = FitShadowFrustum(look.lightDirection, receivers, casters);
    if (frustum.worldSize.x <= 0 || casters.empty()) return {};

    shadowMap->BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on faces steep to it, so that a surface
    // doesn't shadow itself through depth rounding.
    glPolygonOffset(1.5f, 2.0f);
    shadow.Use();
    glUniformMatrix4fv(shadow.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(frustum.viewProjection));
    // The mesh's buffers are made here if this is its first use; the colour pass then finds them
    // in the cache.
    auto cast = [&](const MeshDraw& d) {
        const GpuMesh& gpu = meshes.Get(d.renderer->SharedMesh());
        glUniformMatrix4fv(shadow.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    };
    for (const MeshDraw& d : opaque) {
        if (d.renderer->CastShadows()) cast(d);
    }
    for (const MeshDraw& d : blended) {
        if (d.renderer->CastShadows() && d.material->Color().a >= 0.5f) cast(d);
    }
    glBindVertexArray(0);
    // Left on, the offset would shift the depths of the visible meshes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return frustum;
}

// Serves both the opaque and the blended list; the caller sets blending and depth writes
// beforehand. Values common to the pass are set once, then the loop sets what differs per mesh.
void SceneRenderer::State::DrawMeshes(const std::vector<MeshDraw>& draws, const Engine::Camera& camera,
                                      const ShadowFrustum& frustum) {
    if (draws.empty()) return;
    const bool shadows = frustum.worldSize.x > 0;
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(frustum.viewProjection));
    // The look stores the way the light travels, while the shader takes the way back to it. The
    // direction must not be zero, since it is normalized.
    const Vec3 toLight = -glm::normalize(look.lightDirection);
    glUniform3fv(lit.Uniform("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(lit.Uniform("uLightColor"), 1, glm::value_ptr(Rgb(look.lightColor)));
    glUniform3fv(lit.Uniform("uSkyAmbient"), 1, glm::value_ptr(Rgb(look.skyAmbient)));
    glUniform3fv(lit.Uniform("uGroundAmbient"), 1, glm::value_ptr(Rgb(look.groundAmbient)));
    const Vec3 eye = camera.GetTransform().Position();
    glUniform3fv(lit.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform1f(lit.Uniform("uFog"), Engine::RenderSettings::Fog() ? 1.0f : 0.0f);
    glUniform3fv(lit.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(Engine::RenderSettings::FogColor())));
    glUniform2f(lit.Uniform("uFogRange"), Engine::RenderSettings::FogStart(), Engine::RenderSettings::FogEnd());
    if (shadows) {
        // Turns the soft edge from world units into a fraction of the map: 0.08 over a frustum 10
        // units wide is 0.008. This stays inside the check because an empty frustum has no width
        // to divide by.
        const Engine::Vec2 soft = Engine::Vec2(look.shadowSoftness) / frustum.worldSize;
        glUniform2f(lit.Uniform("uShadowSoftness"), soft.x, soft.y);
        // The size of one shadow texel in the world, taken along the longer side, where texels are
        // coarsest. A 20 unit frustum on a 2048 map gives about 0.0098, so the normal offset is
        // about 0.0146 units.
        const float texel = std::max(frustum.worldSize.x, frustum.worldSize.y) / static_cast<float>(shadowMap->Size());
        glUniform1f(lit.Uniform("uNormalOffset"), texel * 1.5f);
    }
    glUniform1i(lit.Uniform("uTexture"), 0);
    glUniform1i(lit.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    // The shadow map stays on unit 1 for the whole loop, which is why each mesh switches back to
    // unit 0 before binding its own texture.
    glBindTexture(GL_TEXTURE_2D, shadowMap ? shadowMap->Texture() : 0);

    for (const MeshDraw& d : draws) {
        const Engine::Material& m = *d.material;
        const GpuMesh& gpu = meshes.Get(d.renderer->SharedMesh());
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling.
        // Scaled by 2 along x, a slope (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0)
        // becomes (0.5, 1, 0), still at a right angle.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const Rgba c = m.Color();
        glUniform4f(lit.Uniform("uColor"), c.r, c.g, c.b, c.a);
        const Rgba edge = m.GetColor(Engine::Material::EdgeColorId());
        glUniform4f(lit.Uniform("uEdgeColor"), edge.r, edge.g, edge.b, edge.a);
        const Engine::Vec2 scale = m.MainTextureScale();
        const Engine::Vec2 offset = m.MainTextureOffset();
        glUniform4f(lit.Uniform("uUvTransform"), scale.x, scale.y, offset.x, offset.y);
        glUniform1f(lit.Uniform("uLit"), m.Shader() == Engine::Material::Unlit ? 0.0f : 1.0f);
        glUniform1f(lit.Uniform("uReceiveShadows"), shadows && d.renderer->ReceiveShadows() ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(m.MainTexture()));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
}

void SceneRenderer::State::DrawSprites(const Engine::Scene& scene, const Engine::Camera& camera) {
    color.Use();
    glUniformMatrix4fv(color.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(color.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Engine::SpriteRenderer* r : scene.FindObjectsOfType<Engine::SpriteRenderer>()) {
        const auto& sprite = r->GetSprite();
        if (!sprite || !Visible(*r, camera.CullingMask()) || r->Color().a <= 0) continue;
        // The sprite's rectangle in its own plane, one world unit per PixelsPerUnit texels.
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
        // A 200 by 100 texel sprite at 100 texels per unit is 2 by 1 units; with its pivot at
        // (0.5, 0.5) it spans (-1, -0.5) to (1, 0.5) around the object's origin.
        const Engine::Vec2 size = sprite->rect.Size() / ppu;
        const Engine::Vec2 lo = -sprite->pivot * size;
        const Engine::Vec2 hi = lo + size;
        Engine::Vec2 uvLo(0), uvHi(1);
        if (sprite->texture) {
            const Engine::Vec2 texSize(static_cast<float>(sprite->texture->Width()),
                                       static_cast<float>(sprite->texture->Height()));
            // Texels become fractions of the whole texture, so a sprite cut from a sheet shows
            // only its part: texel 64 of 256 is 0.25. Without a texture the full 0..1 range
            // stands.
            uvLo = sprite->rect.Min() / texSize;
            uvHi = sprite->rect.Max() / texSize;
        }
        if (r->DrawnOverMeshes()) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
        }
        const Mat4 m = r->GetTransform().LocalToWorld();
        const Engine::Rgba32 c = Engine::ToRgba32(r->Color());
        // Corners are moved to world space here, because the shader's one matrix holds only the
        // view-projection shared by the pass.
        auto at = [&](float x, float y) { return Vec3(m * Engine::Vec4(x, y, 0, 1)); };
        const StreamVertex vertices[] = {
            {at(lo.x, lo.y), {uvLo.x, uvLo.y}, c},
            {at(hi.x, lo.y), {uvHi.x, uvLo.y}, c},
            {at(hi.x, hi.y), {uvHi.x, uvHi.y}, c},
            {at(lo.x, hi.y), {uvLo.x, uvHi.y}, c},
        };
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        glBindTexture(GL_TEXTURE_2D, textures.Get(sprite->texture));
        stream.Draw(vertices, indices);
    }
    // The last sprite may have turned the test off, and the passes that follow depend on it.
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::State::DrawTrails(const Engine::Scene& scene, const Engine::Camera& camera) {
    color.Use();
    glUniformMatrix4fv(color.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(color.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.White());
    const Vec3 eye = camera.GetTransform().Position();
    std::vector<Vec3> path;
    for (const Engine::TrailRenderer* trail : scene.FindObjectsOfType<Engine::TrailRenderer>()) {
        if (!Visible(*trail, camera.CullingMask()) || trail->Color().a <= 0) continue;
        path.clear();
        for (const Engine::TrailPoint& p : trail->Points()) path.push_back(p.position);
        // The object's present position closes the path, so the ribbon reaches the object instead
        // of ending at the last recorded point.
        path.push_back(trail->GetTransform().Position());
        const RibbonMesh ribbon = BuildRibbon(path, trail->WidthCurve(), eye);
        if (ribbon.indices.empty()) continue;
        const Engine::Rgba32 c = Engine::ToRgba32(trail->Color());
        std::vector<StreamVertex> vertices;
        vertices.reserve(ribbon.positions.size());
        for (size_t i = 0; i < ribbon.positions.size(); ++i) {
            vertices.push_back({ribbon.positions[i], {ribbon.along[i], 0.5f}, c});
        }
        stream.Draw(vertices, ribbon.indices);
    }
}

void SceneRenderer::State::DrawParticles(const Engine::Scene& scene, const Engine::Camera& camera) {
    color.Use();
    glUniformMatrix4fv(color.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(color.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    const Engine::Transform& eye = camera.GetTransform();
    // Every quad uses the camera's own axes, so all of them lie parallel to the view plane rather
    // than each turning towards the eye.
    const BillboardView view{eye.Position(), eye.Right(), eye.Up()};
    for (const Engine::ParticleSystem* system : scene.FindObjectsOfType<Engine::ParticleSystem>()) {
        if (system->ParticleCount() == 0 || !Visible(*system, camera.CullingMask())) continue;
        const auto& material = system->DrawnMaterial();
        // White leaves the particles' own colours unchanged when there is no material.
        const Rgba tint = material ? material->Color() : Rgba{1, 1, 1, 1};
        const BillboardMesh mesh = BuildBillboards(*system, view, tint);
        glBindTexture(GL_TEXTURE_2D, textures.Get(material ? material->MainTexture() : nullptr));
        stream.Draw(mesh.vertices, mesh.indices);
    }
}

void SceneRenderer::State::DrawWorldTexts(const Engine::Scene& scene, const Engine::Camera& camera) {
    for (const Engine::TextMesh* label : scene.FindObjectsOfType<Engine::TextMesh>()) {
        if (!Visible(*label, camera.CullingMask())) continue;
        // The label reads in its object's XY plane, anchored at the object's position.
        TextStyle style;
        // Font size times character size is the height of a line, and the style wants the em size.
        // With 20 * 0.1 = 2 units per line and a line height of 1.25 em, the size is 1.6.
        style.size = static_cast<float>(label->FontSize()) * label->CharacterSize() / text.LineHeightPerEm();
        style.horizontal = HorizontalOf(label->Alignment());
        style.vertical = VerticalOf(label->Alignment());
        const Mat4 localToClip = viewProjection * label->GetTransform().LocalToWorld();
        // Each label carries its full matrix to clip space. A width of 0 turns the outline off for
        // texts that don't count as light.
        text.Draw(label->GetText(), style, localToClip, label->Color(), look.textOutlineColor,
                  IsLightText(label->Color()) ? look.textOutlineWidth : 0.0f, stream);
    }
}

}  // namespace Renderer
