#include "ui/star_row.h"

#include <algorithm>
#include <cmath>

#include "engine/picture_activity.h"
#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace UI {
namespace {

constexpr int32_t kSize = 128;

// Distance-like coverage of a five-pointed star centred in the unit square, pointing up: the
// inside is where the point lies within the star polygon.
bool InsideStar(float x, float y) {
    constexpr int points = 5;
    constexpr float outer = 0.48f;
    constexpr float inner = 0.2f;
    const float dx = x - 0.5f, dy = y - 0.49f;
    const float r = std::hypot(dx, dy);
    if (r > outer) return false;
    // The angle from the top, folded into one of the ten half-arms.
    constexpr float pi = 3.14159265f;
    float a = std::atan2(dx, dy);
    const float arm = 2 * pi / points;
    a = std::fmod(std::fmod(a, arm) + arm, arm);
    if (a > arm / 2) a = arm - a;
    // The edge from the tip (angle 0, radius outer) to the notch (angle arm/2, radius inner).
    const float tipX = 0, tipY = outer;
    const float notchX = inner * std::sin(arm / 2), notchY = inner * std::cos(arm / 2);
    const float px = r * std::sin(a), py = r * std::cos(a);
    // Inside when on the centre's side of that edge.
    const float cross = (notchX - tipX) * (py - tipY) - (notchY - tipY) * (px - tipX);
    return cross <= 0;
}

// Coverage at pixel (x, y), supersampled; `ring` > 0 keeps only a band of that width inside the
// star's edge.
float Coverage(int32_t x, int32_t y, float ring) {
    constexpr int32_t samples = 4;
    int32_t hits = 0;
    for (int32_t sy = 0; sy < samples; ++sy) {
        for (int32_t sx = 0; sx < samples; ++sx) {
            const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples) / kSize;
            const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples) / kSize;
            bool in = InsideStar(u, v);
            if (in && ring > 0) {
                // Shrunk about the centre, the star leaves its rim.
                const float k = 1 / (1 - ring);
                in = !InsideStar(0.5f + (u - 0.5f) * k, 0.49f + (v - 0.49f) * k);
            }
            hits += in ? 1 : 0;
        }
    }
    return static_cast<float>(hits) / (samples * samples);
}

std::shared_ptr<const Engine::Sprite> StarSprite(const char* name, bool outline) {
    auto texture = std::make_shared<Engine::Texture2D>(kSize, kSize);
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            const float body = Coverage(x, y, outline ? 0.16f : 0);
            // A filled star keeps a darker rim, so gold reads on the light board too.
            const float rim = outline ? 0 : Coverage(x, y, 0.1f);
            const float shade = 1 - 0.45f * rim;
            texture->SetPixel(x, y, {shade, shade, shade, body});
        }
    }
    texture->SetWrap(Engine::WrapMode::Clamp);
    texture->SetFilter(Engine::FilterMode::Bilinear);
    texture->Apply();
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->rect = {0, 0, kSize, kSize};
    return sprite;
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

std::shared_ptr<const Engine::Sprite> StarRow::FilledStar() {
    static const std::shared_ptr<const Engine::Sprite> sprite = StarSprite("Star", false);
    return sprite;
}

std::shared_ptr<const Engine::Sprite> StarRow::OutlineStar() {
    static const std::shared_ptr<const Engine::Sprite> sprite = StarSprite("Star Outline", true);
    return sprite;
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
