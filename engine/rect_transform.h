#pragma once
// The rectangle of an interface node, placed within its parent node's rectangle.
//
// It sits beside the object's Transform, which stays the truth for the node's position: the
// anchored position is read from the transform's local position, and writing it (or changing
// anchors, pivot or size) moves the transform. Changing a node's rectangle keeps the anchored
// positions of its child nodes, so children anchored to an edge follow that edge.
//
// The anchors are fractions of the parent's rectangle; the pivot is a fraction of the node's
// own rectangle and is where its transform's position lies. With both anchors equal the size is
// SizeDelta; with anchors apart the size stretches with the parent by the anchors' distance,
// plus SizeDelta. A node whose parent has no rectangle is placed relative to the parent's
// origin.

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/rect.h"

namespace Engine {

class RectTransform final : public Cloneable<RectTransform> {
public:
    EDGEFALL_COMPONENT_KIND(RectTransform, Component);

    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 value);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 value);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    // The pivot's offset from the anchors' reference point, in the parent's local units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);

    Vec2 Size() const;
    // The node's rectangle in its own local space (the pivot at the origin).
    Rect LocalRect() const;
    // The node on screen, in pixels: the smallest axis-aligned rectangle around its corners in
    // world X and Y, which under an overlay canvas are screen pixels.
    Rect ScreenRect() const;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    // Runs a change to this node's rectangle, then puts this node and its child nodes back at
    // their anchored positions.
    template <class Change>
    void Reshape(Change change);
    void CollectAnchored(std::vector<std::pair<RectTransform*, Vec2>>& out);

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100};
};

}  // namespace Engine
