/*
 * Derives a node's rectangle from its parent's and keeps its transform in step. Sizes are computed
 * on demand by walking up the parents, with nothing cached. Each setter goes through Reshape,
 * which records the subtree's anchored positions, applies the change and writes the positions
 * back.
 */
#include "engine/rect_transform.h"

#include <utility>
#include <vector>

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace Engine {
namespace {

RectTransform* RectOf(const Transform* t) { return t ? t->GetSceneObject().GetComponent<RectTransform>() : nullptr; }

}  // namespace

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = RectOf(GetTransform().Parent());
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vec2 lo = p.Min() + anchorMin * p.Size();
    const Vec2 hi = p.Min() + anchorMax * p.Size();
    // The pivot picks the point between the anchors. In a parent spanning x -100 to 100, anchors
    // 0.25 and 0.75 give -50 and 50, so pivot 0.5 refers to 0.
    return lo + (hi - lo) * pivot;
}

Vec2 RectTransform::Size() const { return (anchorMax - anchorMin) * ParentRect().Size() + sizeDelta; }

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = LocalRect();
    const Mat4 m = GetTransform().LocalToWorld();
    Vec2 lo(0), hi(0);
    for (int i = 0; i < 4; ++i) {
        const Vec2 corner(i & 1 ? r.x + r.width : r.x, i & 2 ? r.y + r.height : r.y);
        const Vec2 w = Vec2(m * Vec4(corner, 0, 1));
        // The first corner seeds the bounds; starting from (0, 0) would stretch them to the world
        // origin.
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::AnchoredPosition() const { return Vec2(GetTransform().LocalPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 value) {
    Transform& t = GetTransform();
    const Vec2 p = AnchorReference() + value;
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

// Descent stops at a child without a RectTransform, so nodes beneath it are not collected.
void RectTransform::CollectAnchored(std::vector<std::pair<RectTransform*, Vec2>>& out) {
    out.emplace_back(this, AnchoredPosition());
    for (Transform* child : GetTransform().Children()) {
        if (RectTransform* r = RectOf(child)) r->CollectAnchored(out);
    }
}

template <class Change>
void RectTransform::Reshape(Change change) {
    // The whole subtree: a stretched child's size depends on ours, and its children's placement
    // on its size.
    std::vector<std::pair<RectTransform*, Vec2>> anchored;
    // Must run before the change, since anchored positions are computed from the current anchors,
    // pivots and sizes.
    CollectAnchored(anchored);
    change();
    // If a centred parent widens from 100 to 200, a child anchored 10 inside its right edge moves
    // from x 40 to 90.
    for (auto& [node, position] : anchored) node->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vec2 value) {
    Reshape([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vec2 value) {
    Reshape([&] { anchorMax = value; });
}

void RectTransform::SetPivot(Vec2 value) {
    Reshape([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vec2 value) {
    Reshape([&] { sizeDelta = value; });
}

}  // namespace Engine
