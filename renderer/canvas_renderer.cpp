/*
 * Walks the scene tree from the root canvases and draws as it goes, so the order of the walk is
 * the order of painting. Draw sets the projection and an empty clip, then DrawNode draws a node's
 * images, its labels and its children in turn. The clip member is shared down the recursion: a
 * masked node narrows it, and DrawNode puts the outer value back before it returns. ApplyClip has
 * to follow each such change, because the GL scissor does not track the member.
 */
#include "renderer/canvas_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "renderer/image_geometry.h"
#include "renderer/shader_sources.h"
#include "renderer/stream_buffer.h"
#include "renderer/text_renderer.h"
#include "renderer/text_style_of.h"
#include "renderer/texture_cache.h"

namespace Renderer {

namespace {

// Rectangles that don't overlap give zero size, never a negative one: for x ranges 0 to 10 and 20
// to 30, min is 20, max is raised from 10 to 20, and the width is 0.
Engine::Rect Intersection(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Vec2 min = glm::max(a.Min(), b.Min());
    const Engine::Vec2 max = glm::max(glm::min(a.Max(), b.Max()), min);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// A nested canvas is reached by DrawNode from the canvas above it; starting from it as well would
// draw its subtree twice.
bool HasCanvasAbove(const Engine::Transform& node) {
    for (const Engine::Transform* t = node.Parent(); t; t = t->Parent()) {
        if (t->GetSceneObject().GetComponent<Engine::Canvas>()) return true;
    }
    return false;
}

}  // namespace

CanvasRenderer::CanvasRenderer(TextRenderer& text, TextureCache& textures, StreamBuffer& buffer)
    : text(text), textures(textures), buffer(buffer) {
    program.Build("canvas", ShaderSources::ColorVertex, ShaderSources::ColorFragment);
}

void CanvasRenderer::Draw(const Engine::Scene& scene, const Look& look) {
    // Under an overlay canvas world units are screen pixels from the bottom-left corner.
    const auto w = static_cast<float>(Engine::Screen::Width());
    const auto h = static_cast<float>(Engine::Screen::Height());
    // The wide depth range keeps elements with some z offset from being cut off by the near and
    // far planes.
    screenToClip = glm::ortho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f);
    clip.reset();
    for (Engine::Canvas* canvas : scene.FindObjectsOfType<Engine::Canvas>()) {
        if (HasCanvasAbove(canvas->GetTransform())) continue;
        DrawNode(canvas->GetTransform(), look);
    }
    // The walk has restored the clip to empty by now, so this leaves the scissor test off for
    // whatever is drawn next.
    ApplyClip();
}

void CanvasRenderer::ApplyClip() const {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Whole pixels that the rectangle covers at least half of.
    const auto x0 = static_cast<GLint>(std::lround(clip->x)), y0 = static_cast<GLint>(std::lround(clip->y));
    // The edges are rounded, not the size, so rectangles that touch stay touching. With x 10.4 and
    // width 5.2 the edges are 10 and 16, which makes 6 pixels, where the rounded width would be 5.
    const auto x1 = static_cast<GLint>(std::lround(clip->x + clip->width));
    const auto y1 = static_cast<GLint>(std::lround(clip->y + clip->height));
    // GL rejects a negative scissor size; a size of zero simply lets nothing through.
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

void CanvasRenderer::DrawNode(const Engine::Transform& node, const Look& look) {
    const Engine::SceneObject& object = node.GetSceneObject();
    // Leaving here skips the whole subtree, and does so before the clip is touched, so there is
    // nothing to restore.
    if (!object.ActiveInHierarchy()) return;
    const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    const std::optional<Engine::Rect> outerClip = clip;
    if (rect && object.GetComponent<Engine::RectMask>()) {
        clip = outerClip ? Intersection(*outerClip, rect->ScreenRect()) : rect->ScreenRect();
        ApplyClip();
    }
    if (rect) {
        const Engine::Mat4 localToWorld = node.LocalToWorld();
        for (const Engine::Image* image : object.GetComponents<Engine::Image>()) {
            if (!image->Enabled() || image->Color().a <= 0) continue;
            const ImageMesh mesh = BuildImage(*image, rect->LocalRect(), localToWorld);
            program.Use();
            glUniformMatrix4fv(program.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(screenToClip));
            glUniform1i(program.Uniform("uTexture"), 0);
            glActiveTexture(GL_TEXTURE0);
            const auto& sprite = image->GetSprite();
            glBindTexture(GL_TEXTURE_2D, sprite ? textures.Get(sprite->texture) : textures.White());
            buffer.Draw(mesh.vertices, mesh.indices);
        }
        for (const Engine::Text* label : object.GetComponents<Engine::Text>()) {
            if (!label->Enabled()) continue;
            const Engine::Rect r = rect->LocalRect();
            TextStyle style;
            // The font size is treated as the height of a line, not of the em square: with a line
            // height of 1.2 em, a font size of 36 gives a style size of 30.
            style.size = static_cast<float>(label->FontSize()) / text.LineHeightPerEm();
            style.horizontal = HorizontalOf(label->Alignment());
            style.vertical = VerticalOf(label->Alignment());
            style.box = r.Size();
            // Layout is about the box's centre; the node's origin is its pivot.
            const Engine::Mat4 boxToClip =
                screenToClip * localToWorld * glm::translate(Engine::Mat4(1), Engine::Vec3(r.Center(), 0));
            const bool outline = IsLightText(label->Color());
            text.Draw(label->GetText(), style, boxToClip, label->Color(), look.textOutlineColor,
                      outline ? look.textOutlineWidth : 0.0f, buffer);
        }
    }
    for (const Engine::Transform* child : node.Children()) DrawNode(*child, look);
    // Without a mask that changed the clip the two are equal, and the GL calls are saved.
    if (clip != outerClip) {
        clip = outerClip;
        ApplyClip();
    }
}

}  // namespace Renderer
