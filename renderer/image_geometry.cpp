/*
 * Turns an image into a triangle mesh in world space. BuildImage chooses the shape: nine quads for
 * a sliced sprite, one quad for a plain or straight-filled image, a fan for a partial radial fill.
 * They all end in AddVertex, which applies the matrix and derives the texture coordinate from the
 * point's place in a reference rectangle. Indices count from the vertices already in the mesh, so
 * shapes can be appended one after another.
 */
#include "renderer/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace Renderer {

namespace {

struct UvRect {
    Engine::Vec2 min{0};
    Engine::Vec2 max{1};
};

// Converts the sprite's texel rectangle to fractions of its texture: in a texture of 128 by 64, a
// rectangle at (32, 16) of size 32 by 16 runs from (0.25, 0.25) to (0.5, 0.5). Without a sprite or
// texture the full 0 to 1 range is used.
UvRect SpriteUvs(const Engine::Sprite* sprite) {
    if (!sprite || !sprite->texture) return {};
    const Engine::Vec2 size(static_cast<float>(sprite->texture->Width()),
                            static_cast<float>(sprite->texture->Height()));
    return {sprite->rect.Min() / size, sprite->rect.Max() / size};
}

// Maps a point of the rectangle to its texture coordinate.
Engine::Vec2 UvAt(Engine::Vec2 p, const Engine::Rect& r, const UvRect& uv) {
    // The lower bound keeps a rectangle without width or height from dividing zero by zero.
    const Engine::Vec2 t = (p - r.Min()) / glm::max(r.Size(), Engine::Vec2(1e-6f));
    return glm::mix(uv.min, uv.max, t);
}

void AddVertex(ImageMesh& mesh, Engine::Vec2 p, const Engine::Rect& r, const UvRect& uv, const Engine::Mat4& m,
               Engine::Rgba32 color) {
    mesh.vertices.push_back({Engine::Vec3(m * Engine::Vec4(p, 0, 1)), UvAt(p, r, uv), color});
}

// The quad is what gets drawn and r is the rectangle that uv spans. A quad smaller than r shows
// just its share of the sprite instead of squeezing the whole of it in.
void AddQuad(ImageMesh& mesh, const Engine::Rect& quad, const Engine::Rect& r, const UvRect& uv, const Engine::Mat4& m,
             Engine::Rgba32 color) {
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    AddVertex(mesh, quad.Min(), r, uv, m, color);
    AddVertex(mesh, {quad.x + quad.width, quad.y}, r, uv, m, color);
    AddVertex(mesh, quad.Max(), r, uv, m, color);
    AddVertex(mesh, {quad.x, quad.y + quad.height}, r, uv, m, color);
    for (uint16_t k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<uint16_t>(base + k));
}

// A fan from the centre over the part of the rectangle swept clockwise from straight up.
void AddRadial(ImageMesh& mesh, float fill, const Engine::Rect& r, const UvRect& uv, const Engine::Mat4& m,
               Engine::Rgba32 color) {
    constexpr float kTurn = 6.28318531f;
    const Engine::Vec2 centre = r.Center();
    const Engine::Vec2 half = r.Size() * 0.5f;
    const float end = fill * kTurn;
    // The angle from straight up to the top right corner, 45 degrees for a square; the other three
    // corners follow by symmetry.
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0};
    for (float a : {corner, kTurn * 0.5f - corner, kTurn * 0.5f + corner, kTurn - corner}) {
        // Corners inside the sweep become vertices of their own, or the fan would cut straight
        // across them. A square at fill 0.5 gets 0, 45, 135 and 180 degrees, which makes three
        // triangles.
        if (a < end) angles.push_back(a);
    }
    angles.push_back(end);
    auto boundary = [&](float angle) {
        // Sine for x and cosine for y make angle 0 point up and grow clockwise.
        const Engine::Vec2 d(std::sin(angle), std::cos(angle));
        // The distance along the ray to a vertical side; ty is the same for a horizontal one, and
        // the nearer side is where the ray leaves the rectangle. A ray parallel to a side gets a
        // huge distance, so the other side wins.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    AddVertex(mesh, centre, r, uv, m, color);
    for (float a : angles) AddVertex(mesh, boundary(a), r, uv, m, color);
    // The centre is vertex 0 of the fan, so angle i sits at vertex i + 1 and the triangle spans
    // angles i - 1 and i.
    for (size_t i = 1; i < angles.size(); ++i) {
        // Clockwise on screen; the canvas draws without face culling.
        for (size_t k : {size_t{0}, i, i + 1}) mesh.indices.push_back(static_cast<uint16_t>(base + k));
    }
}

// Nine quads: the corners at the border's size, the edges stretched along, the middle both ways.
// A rectangle smaller than its two borders shrinks them alike.
void AddSliced(ImageMesh& mesh, const Engine::Sprite& sprite, const Engine::Rect& r, const UvRect& uv,
               const Engine::Mat4& m, Engine::Rgba32 color) {
    const Engine::Vec2 texels = sprite.rect.Size();
    const Engine::Vec4 b = sprite.border;
    // The border holds left, bottom, right and top in x, y, z and w. Borders of 20 and 20 in a
    // width of 30 give 0.75, so both shrink to 15 and the middle column vanishes. The smaller of
    // the two factors serves both axes, which keeps the corners' proportions.
    const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    const float fit = std::min(fitX, fitY);
    const float xs[] = {r.x, r.x + b.x * fit, r.x + r.width - b.z * fit, r.x + r.width};
    const float ys[] = {r.y, r.y + b.y * fit, r.y + r.height - b.w * fit, r.y + r.height};
    const Engine::Vec2 uvSize = uv.max - uv.min;
    // Texture cuts stay at the full border even when fit shrinks the corners, so a corner is
    // scaled down and not cropped.
    const float us[] = {uv.min.x, uv.min.x + uvSize.x * b.x / texels.x, uv.max.x - uvSize.x * b.z / texels.x, uv.max.x};
    const float vs[] = {uv.min.y, uv.min.y + uvSize.y * b.y / texels.y, uv.max.y - uvSize.y * b.w / texels.y, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Engine::Rect quad{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // A border of zero leaves an empty row or column.
            if (quad.width <= 0 || quad.height <= 0) continue;
            const UvRect part{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}};
            AddQuad(mesh, quad, quad, part, m, color);
        }
    }
}

}  // namespace

ImageMesh BuildImage(const Engine::Image& image, const Engine::Rect& localRect, const Engine::Mat4& localToWorld) {
    ImageMesh mesh;
    const Engine::Rgba32 color = Engine::ToRgba32(image.Color());
    const UvRect uv = SpriteUvs(image.GetSprite().get());
    const Engine::Sprite* sprite = image.GetSprite().get();
    // AddSliced divides by the sprite's size, so a sprite with an empty rectangle, like a missing
    // one, falls through to the plain quad.
    if (image.Type() == Engine::ImageType::Sliced && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        AddSliced(mesh, *sprite, localRect, uv, localToWorld, color);
        return mesh;
    }
    if (image.Type() != Engine::ImageType::Filled) {
        AddQuad(mesh, localRect, localRect, uv, localToWorld, color);
        return mesh;
    }
    const float fill = image.FillAmount();
    if (fill <= 0) return mesh;
    // Only the drawn part shrinks, from the right or the top, while localRect stays the reference
    // for the texture. At fill 0.25 a width of 200 becomes 50 and shows the left quarter of the
    // sprite.
    Engine::Rect part = localRect;
    switch (image.GetFillMethod()) {
    case Engine::FillMethod::Horizontal: part.width *= fill; break;
    case Engine::FillMethod::Vertical: part.height *= fill; break;
    case Engine::FillMethod::Radial360:
        // A full turn needs no fan and is drawn as the plain quad below.
        if (fill < 1) {
            AddRadial(mesh, fill, localRect, uv, localToWorld, color);
            return mesh;
        }
        break;
    }
    AddQuad(mesh, part, localRect, uv, localToWorld, color);
    return mesh;
}

}  // namespace Renderer
