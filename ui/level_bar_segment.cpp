#include "ui/level_bar_segment.h"

#include <algorithm>

#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "utilities/object_pool.h"

namespace UI {

void LevelBarSegment::Initialize(Engine::Rgba segmentColor, Engine::Rgba innerFillColor, Engine::Vec2 sizeDelta) {
    Engine::Image* frame = levelBarSegmentImage.Get();
    Engine::Image* inner = innerFillImage.Get();
    if (frame) frame->SetColor(segmentColor);
    if (inner) {
        inner->SetColor(innerFillColor);
        inner->SetFillAmount(0);
    }
    if (frame) {
        if (auto* rect = frame->GetSceneObject().GetComponent<Engine::RectTransform>()) rect->SetSizeDelta(sizeDelta);
    }
    if (!inner) return;
    const Engine::Transform& node = inner->GetTransform();
    const Engine::Vec3 full = node.Position();
    float width = 0;
    if (const auto* rect = inner->GetSceneObject().GetComponent<Engine::RectTransform>()) width = rect->Size().x;
    // One width to the left in the image's own frame: in world units that is the width scaled by
    // the canvas and by any node between, such as a bar scaled to fit a small screen (the
    // canvas's scale alone left part of the fill showing at 0 on a scaled bar).
    const Engine::Vec3 zero = node.TransformPoint(Engine::Vec3(-width, 0, 0));
    const Engine::Transform* parent = node.Parent();
    fullFillPosition = parent ? parent->InverseTransformPoint(full) : full;
    zeroFillPosition = parent ? parent->InverseTransformPoint(zero) : zero;
}

float LevelBarSegment::FillAmount() const {
    const Engine::Image* inner = innerFillImage.Get();
    const float span = fullFillPosition.x - zeroFillPosition.x;
    if (!inner || span == 0) return 0;
    return (inner->GetTransform().LocalPosition().x - zeroFillPosition.x) / span;
}

void LevelBarSegment::SetFillAmount(float value) {
    Engine::Image* inner = innerFillImage.Get();
    if (!inner) return;
    const float t = std::clamp(value, 0.0f, 1.0f);
    // Weighted so that 0 and 1 land exactly on the two positions.
    inner->GetTransform().SetLocalPosition(zeroFillPosition * (1 - t) + fullFillPosition * t);
}

void LevelBarSegment::Dispose() {
    SetFillAmount(1);
    Utilities::ObjectPool::Push(this);
}

void LevelBarSegment::RemapReferences(const Engine::CloneMap& map) {
    levelBarSegmentImage = map.Remap(levelBarSegmentImage);
    innerFillImage = map.Remap(innerFillImage);
}

}  // namespace UI
