#include "ui/star_row.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/picture_activity.h"
#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace UI {
namespace {

constexpr int32_t kSize = 128;
// Samples per pixel along each axis.
constexpr int32_t kSamples = 4;

// Where a row of the picture crosses the edge of a five-pointed star centred in the unit square,
// pointing up, scaled by `scale` about its centre: a point of the row lies inside where an odd
// number of crossings lie left of it. Found once per row, not by testing every sample against
// the star's outline.
class StarRowCrossings {
public:
    StarRowCrossings() = default;
    StarRowCrossings(float v, float scale) {
        constexpr int points = 5;
        constexpr float outer = 0.48f;
        constexpr float inner = 0.2f;
        constexpr float pi = 3.14159265f;
        constexpr float halfArm = pi / points;
        // The outline's corners by their angle from the top: tips at even ones, notches between.
        const auto corner = [scale](int k, float& x, float& y) {
            const float r = (k % 2 == 0 ? outer : inner) * scale;
            x = 0.5f + r * std::sin(halfArm * static_cast<float>(k));
            y = 0.49f + r * std::cos(halfArm * static_cast<float>(k));
        };
        for (int k = 0; k < 2 * points; ++k) {
            float x0, y0, x1, y1;
            corner(k, x0, y0);
            corner(k + 1, x1, y1);
            if ((y0 <= v) != (y1 <= v)) xs[count++] = x0 + (v - y0) * (x1 - x0) / (y1 - y0);
        }
    }

    bool Inside(float u) const {
        int left = 0;
        for (int k = 0; k < count; ++k) left += xs[static_cast<size_t>(k)] < u ? 1 : 0;
        return left % 2 == 1;
    }

private:
    std::array<float, 10> xs{};
    int count = 0;
};

// The crossings of one pixel row's sample rows.
using SampleRows = std::array<StarRowCrossings, kSamples>;

// Coverage of pixel x in a row whose sample rows cross the star as `star` does, supersampled;
// with `hole`, the samples inside that smaller star count as outside, leaving a band inside the
// star's edge.
float Coverage(int32_t x, const SampleRows& star, const SampleRows* hole) {
    int32_t hits = 0;
    for (size_t sy = 0; sy < star.size(); ++sy) {
        for (int32_t sx = 0; sx < kSamples; ++sx) {
            const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
            hits += star[sy].Inside(u) && !(hole && (*hole)[sy].Inside(u)) ? 1 : 0;
        }
    }
    return static_cast<float>(hits) / (kSamples * kSamples);
}

// The crossings of pixel row y's sample rows with the star scaled by `scale`.
SampleRows RowsOfPixelRow(int32_t y, float scale) {
    SampleRows rows;
    for (int32_t sy = 0; sy < kSamples; ++sy) {
        rows[static_cast<size_t>(sy)] =
            StarRowCrossings((static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize, scale);
    }
    return rows;
}

// Draws one star sprite a few rows at a time: both sprites are made ahead of need in slices small
// enough for a slow phone's frame, and one asked for before it is done is finished on the spot.
class StarPainter {
public:
    StarPainter(const char* name, bool outline)
        : name(name), outline(outline), texture(std::make_shared<Engine::Texture2D>(kSize, kSize)) {}

    // Draws up to `rows` more rows; true once the sprite is whole.
    bool Paint(int32_t rows) {
        for (; rows > 0 && next < kSize; --rows, ++next) PaintRow(next);
        return next >= kSize;
    }

    std::shared_ptr<const Engine::Sprite> Sprite() {
        if (sprite) return sprite;
        Paint(kSize);
        sprite = Engine::SpriteOfPainting(name, texture);
        return sprite;
    }

private:
    void PaintRow(int32_t y) {
        // A ring of width w inside the star's edge is the star less the star shrunk by 1 - w.
        const SampleRows star = RowsOfPixelRow(y, 1);
        const SampleRows hole = RowsOfPixelRow(y, outline ? 1 - 0.16f : 1 - 0.1f);
        for (int32_t x = 0; x < kSize; ++x) {
            const float body = Coverage(x, star, outline ? &hole : nullptr);
            // A filled star keeps a darker rim, so gold reads on the light board too.
            const float rim = outline ? 0 : Coverage(x, star, &hole);
            const float shade = 1 - 0.45f * rim;
            texture->SetPixel(x, y, {shade, shade, shade, body});
        }
    }

    const char* name;
    bool outline;
    std::shared_ptr<Engine::Texture2D> texture;
    int32_t next = 0;
    std::shared_ptr<const Engine::Sprite> sprite;
};

StarPainter& FilledPainter() {
    static StarPainter painter("Star", false);
    return painter;
}

StarPainter& OutlinePainter() {
    static StarPainter painter("Star Outline", true);
    return painter;
}

// The pop's scale at a share t of its time: up past full size, then settling back.
float PopScale(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float peakAt = 0.6f;
    if (t < peakAt) {
        const float k = t / peakAt;
        return StarRow::Overshoot * (1 - (1 - k) * (1 - k));
    }
    const float k = (t - peakAt) / (1 - peakAt);
    return StarRow::Overshoot + (1 - StarRow::Overshoot) * k * k * (3 - 2 * k);
}

}  // namespace

std::shared_ptr<const Engine::Sprite> StarRow::FilledStar() { return FilledPainter().Sprite(); }

std::shared_ptr<const Engine::Sprite> StarRow::OutlineStar() { return OutlinePainter().Sprite(); }

bool StarRow::PaintAhead() {
    // A filled star's row costs about 0.15 ms on a phone four times slower than a desktop.
    constexpr int32_t kRowsPerCall = 16;
    if (!FilledPainter().Paint(kRowsPerCall)) return true;
    return !OutlinePainter().Paint(kRowsPerCall);
}

void StarRow::Show(int32_t value) {
    earned = std::clamp(value, 0, Count);
    clock = 0;
    popped = 0;
    GetSceneObject().SetActive(true);
    for (int32_t k = 0; k < Count; ++k) {
        Engine::Image* image = stars[static_cast<size_t>(k)].Get();
        if (!image) continue;
        image->SetSprite(k < earned ? FilledStar() : OutlineStar());
        image->SetColor(k < earned ? earnedColor : emptyColor);
        if (reducedMotion) image->GetTransform().SetLocalScale(Engine::Vec3(1));
    }
    if (reducedMotion) {
        popped = Count;
        if (earned > 0) earnedStarPopped.Raise();
        return;
    }
    Place();
}

void StarRow::Hide() { GetSceneObject().SetActive(false); }

void StarRow::Update() {
    if (reducedMotion) return;
    // Animated here, frame by frame, not by a routine: the picture changes while the row shows.
    Engine::PictureActivity::Note();
    clock += Engine::Time::DeltaTime();
    Place();
}

void StarRow::Place() {
    for (int32_t k = 0; k < Count; ++k) {
        const float start = firstDelay + interval * static_cast<float>(k);
        if (clock >= start && popped == k) {
            ++popped;
            if (k < earned) earnedStarPopped.Raise();
        }
        Engine::Image* image = stars[static_cast<size_t>(k)].Get();
        if (!image) continue;
        const float t = popTime > 0 ? (clock - start) / popTime : (clock >= start ? 1.0f : 0.0f);
        image->GetTransform().SetLocalScale(Engine::Vec3(PopScale(t)));
    }
}

void StarRow::RemapReferences(const Engine::CloneMap& map) {
    for (Engine::Ref<Engine::Image>& star : stars) star = map.Remap(star);
}

}  // namespace UI
