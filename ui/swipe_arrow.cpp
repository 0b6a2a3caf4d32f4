#include "ui/swipe_arrow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/picture_activity.h"
#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace UI {
namespace {

// The arrow fills this share of a glide fading in, and the same share fading out.
constexpr float kFadeShare = 0.25f;
// The rim round the arrow, in the arrow's lengths: wide enough to read at a phone's arm's length,
// narrow enough that the arrow keeps its shape.
constexpr float kRimWidth = 0.06f;

// Coverage of the arrow shape at (x, y) in [0, 1]²: a shaft up the middle and a head on top.
bool InsideArrow(float x, float y) {
    const float dx = std::abs(x - 0.5f);
    if (y < 0.55f) return dx < 0.16f && y > 0.04f;
    return dx < (0.96f - y) * 1.15f;
}

// The sixteen directions the rim is tried in, as cosine and sine: worked out once, not for each of
// the picture's sixty thousand samples (a tenth of a second before the first frame on a slow phone).
struct RimDirections {
    static constexpr int32_t Count = 16;
    std::array<float, Count> cos{}, sin{};
    RimDirections() {
        for (int32_t k = 0; k < Count; ++k) {
            const float angle = static_cast<float>(k) * 6.2831853f / Count;
            cos[static_cast<size_t>(k)] = std::cos(angle);
            sin[static_cast<size_t>(k)] = std::sin(angle);
        }
    }
};

// Whether (x, y) is surely farther than the rim from the arrow: farther from the shaft, and beyond
// one of the head's sides by more. Most of the picture is, and needs none of the sixteen tries;
// the margin is far wider than any rounding, so no sample's outcome changes.
bool BeyondRim(float x, float y) {
    constexpr float margin = 1e-3f;
    const float dx = std::abs(x - 0.5f);
    const float outX = std::max(dx - 0.16f, 0.0f);
    const float outY = std::max({0.04f - y, y - 0.55f, 0.0f});
    const bool farFromShaft = outX * outX + outY * outY > (kRimWidth + margin) * (kRimWidth + margin);
    // The head lies above y = 0.55 and inside dx + 1.15 y < 1.104 (InsideArrow).
    const float pastSides = (dx + 1.15f * y - 1.104f) / std::sqrt(1 + 1.15f * 1.15f);
    const bool farFromHead = std::max(0.55f - y, pastSides) > kRimWidth + margin;
    return farFromShaft && farFromHead;
}

// Within kRimWidth of the arrow shape, tried in sixteen directions round (x, y).
bool InsideRim(float x, float y, const RimDirections& directions) {
    if (BeyondRim(x, y)) return false;
    for (size_t k = 0; k < RimDirections::Count; ++k) {
        if (InsideArrow(x + kRimWidth * directions.cos[k], y + kRimWidth * directions.sin[k])) return true;
    }
    return false;
}

}  // namespace

// The arrow's picture, painted a row at a time.
class ArrowDrawing {
public:
    static constexpr int32_t Size = 64;

    ArrowDrawing(Engine::Rgba fill, Engine::Rgba rim)
        : fill(fill), rim(rim), texture(std::make_shared<Engine::Texture2D>(Size, Size)) {}

    // Paints up to `rows` more rows; true once the picture is whole.
    bool Paint(int32_t rows) {
        for (; rows > 0 && next < Size; --rows, ++next) PaintRow(next);
        return next >= Size;
    }

    // The whole picture, its rows left painted first.
    std::shared_ptr<const Engine::Sprite> Sprite() {
        Paint(Size);
        auto sprite = Engine::SpriteOfPainting("Swipe Arrow", texture);
        // The arrow's tail at the object's origin, so that it grows out of the piece it starts at.
        sprite->pivot = {0.5f, kRimWidth / kSpan};
        // The arrow itself one world unit long.
        sprite->pixelsPerUnit = Size / kSpan;
        return sprite;
    }

private:
    static constexpr int32_t kSamples = 4;  // per axis: soft, even edges
    // The picture spans the arrow and its rim on every side.
    static constexpr float kSpan = 1 + 2 * kRimWidth;

    void PaintRow(int32_t y) {
        for (int32_t x = 0; x < Size; ++x) {
            int32_t fills = 0, rims = 0;
            for (int32_t sy = 0; sy < kSamples; ++sy) {
                for (int32_t sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / Size;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / Size;
                    const float ax = u * kSpan - kRimWidth, ay = v * kSpan - kRimWidth;
                    if (InsideArrow(ax, ay)) {
                        ++fills;
                    } else if (InsideRim(ax, ay, directions)) {
                        ++rims;
                    }
                }
            }
            const float f = static_cast<float>(fills) / (kSamples * kSamples);
            const float r = static_cast<float>(rims) / (kSamples * kSamples);
            const float alpha = f * fill.a + r * rim.a;
            // The colour where the pixel is covered; the rim's out beyond it, so that filtering
            // never blends in a colour from nowhere.
            const float share = alpha > 0 ? f * fill.a / alpha : 0;
            texture->SetPixel(x, y,
                              {fill.r * share + rim.r * (1 - share), fill.g * share + rim.g * (1 - share),
                               fill.b * share + rim.b * (1 - share), alpha});
        }
    }

    Engine::Rgba fill, rim;
    RimDirections directions;
    std::shared_ptr<Engine::Texture2D> texture;
    int32_t next = 0;
};

std::shared_ptr<const Engine::Sprite> SwipeArrow::ArrowSprite(Engine::Rgba fill, Engine::Rgba rim) {
    return ArrowDrawing(fill, rim).Sprite();
}

void SwipeArrow::PaintAhead(Engine::Rgba fill, Engine::Rgba rim) {
    drawing = std::make_shared<ArrowDrawing>(fill, rim);
}

void SwipeArrow::FinishDrawing() {
    if (!drawing) return;
    if (Engine::SpriteRenderer* r = arrowRenderer.Get()) r->SetSprite(drawing->Sprite());
    drawing.reset();
}

void SwipeArrow::Show(Engine::Vec3 start, Engine::Vec3 towards, float cell) {
    FinishDrawing();
    const bool same = showing && start == from && towards == direction;
    from = start;
    direction = glm::length(towards) > 0 ? glm::normalize(towards) : Engine::Vec3(0, 0, -1);
    cellSize = cell;
    if (!same) clock = 0;
    showing = true;
    Place();
}

void SwipeArrow::Hide() {
    showing = false;
    clock = 0;
    if (Engine::SpriteRenderer* r = arrowRenderer.Get()) r->SetColor({1, 1, 1, 0});
}

float SwipeArrow::Alpha() const {
    const Engine::SpriteRenderer* r = arrowRenderer.Get();
    return r ? r->Color().a : 0;
}

void SwipeArrow::Update() {
    // A row costs about half a millisecond on a phone four times slower than a desktop.
    constexpr int32_t kRowsPerUpdate = 8;
    if (drawing && drawing->Paint(kRowsPerUpdate)) FinishDrawing();
    // Also keeps a drawing set up after Awake hidden until the first Show.
    if (!showing) return Hide();
    // Glides here, frame by frame, not by a routine: the picture changes while it shows.
    Engine::PictureActivity::Note();
    clock += Engine::Time::DeltaTime();
    Place();
}

void SwipeArrow::Place() {
    Engine::SpriteRenderer* r = arrowRenderer.Get();
    if (!r) return;
    const float period = std::max(glideSeconds, 1e-3f) + std::max(restSeconds, 0.0f);
    const float t = std::clamp(std::fmod(clock, period) / std::max(glideSeconds, 1e-3f), 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);
    const float fade = std::min({t / kFadeShare, (1 - t) / kFadeShare, 1.0f});
    r->SetColor({1, 1, 1, std::clamp(fade, 0.0f, 1.0f)});

    Engine::Transform& node = r->GetTransform();
    node.SetPosition(from + direction * (eased * glideCells * cellSize));
    // Flat on the board: the sprite's +Y along the direction, its face up.
    const Engine::Vec3 up(0, 1, 0);
    const glm::mat3 axes(glm::cross(direction, up), direction, up);
    node.SetRotation(glm::quat_cast(axes));
    node.SetLocalScale(Engine::Vec3(cellSize * 0.6f));
}

}  // namespace UI
