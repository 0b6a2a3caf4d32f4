/*
 * Turns a time into a colour by sampling colour keys and alpha keys separately, then joining red,
 * green and blue from one with alpha from the other. One template serves both key types because
 * ValueOf widens either into a Vec4. Sample needs a non-empty list sorted by time, so SetKeys
 * sorts on entry and Evaluate answers for empty lists itself.
 */
#include "engine/gradient.h"

#include <algorithm>

#include "engine/stable_sort.h"

namespace Engine {
namespace {

Vec4 ValueOf(const GradientColorKey& k) { return {k.color.r, k.color.g, k.color.b, 0}; }
Vec4 ValueOf(const GradientAlphaKey& k) { return {0, 0, 0, k.alpha}; }

template <class Key>
Vec4 Sample(const std::vector<Key>& keys, float t, GradientMode mode) {
    if (t <= keys.front().time) return ValueOf(keys.front());
    if (t > keys.back().time) return ValueOf(keys.back());
    // First key at or after t; t lies in (previous key, next key].
    const auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float x) { return k.time < x; });
    if (mode == GradientMode::Fixed) return ValueOf(*next);
    // t is past the first key here, so next is never begin and next - 1 exists.
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    // With keys at 0 and 0.5, t = 0.125 gives s = 0.25.
    const float s = span > 0 ? (t - a.time) / span : 1.0f;
    return glm::mix(ValueOf(a), ValueOf(b), s);
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    StableSort(keys, [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient() : Gradient({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a, GradientMode m) : mode(m) {
    SetKeys(std::move(c), std::move(a));
}

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

Rgba Gradient::Evaluate(float t) const {
    const Vec4 rgb = colorKeys.empty() ? Vec4(1, 1, 1, 0) : Sample(colorKeys, t, mode);
    const float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, t, mode).w;
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace Engine
