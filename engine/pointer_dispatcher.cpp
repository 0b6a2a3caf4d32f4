/*
 * Turns raw press, move and release positions into handler callbacks, one press at a time.
 * PointerDown picks a handler by hit testing and remembers it; PointerMove and PointerUp then
 * address that handler wherever the pointer has gone, with data carrying position, delta and drag
 * state between them. A move or release with no press before it is ignored.
 */
#include "engine/pointer_dispatcher.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"

namespace Engine {
namespace {

bool CatchesPointer(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* g = c->As<Graphic>(); g && g->RaycastTarget()) return true;
        if (c->As<PointerHandler>()) return true;
    }
    return false;
}

void CollectHits(const SceneObject& object, Vec2 position, std::vector<RectTransform*>& hits) {
    // An inactive node hides its whole subtree, while a node the point misses does not, so
    // children outside their parent's rectangle can still be hit.
    if (!object.ActiveSelf()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>();
        rect && CatchesPointer(object) && rect->ScreenRect().Contains(position)) {
        hits.push_back(rect);
    }
    for (const Transform* child : object.GetTransform().Children())
        CollectHits(child->GetSceneObject(), position, hits);
}

// Only existence is checked, so a handler disabled during the press still gets its drags and its
// release.
PointerHandler* AsHandler(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component ? component->As<PointerHandler>() : nullptr;
}

}  // namespace

std::vector<RectTransform*> PointerDispatcher::HitTest(Vec2 position) const {
    std::vector<RectTransform*> hits;
    HitTest(position, hits);
    return hits;
}

void PointerDispatcher::HitTest(Vec2 position, std::vector<RectTransform*>& hits) const {
    hits.clear();
    scene.FindObjectsOfType(canvases);
    for (Canvas* canvas : canvases) {
        // A canvas inside another one is visited with its outer canvas.
        const Transform* parent = canvas->GetTransform().Parent();
        if (parent && Canvas::Of(parent->GetSceneObject())) continue;
        CollectHits(canvas->GetSceneObject(), position, hits);
    }
    // Nodes were collected in drawing order, back to front; HandlerAt relies on the topmost being
    // first.
    std::reverse(hits.begin(), hits.end());
}

Component* PointerDispatcher::HandlerAt(Vec2 position) {
    HitTest(position, pressHits);
    if (pressHits.empty()) return nullptr;
    // The search climbs from the topmost hit and never tries the next one, so a plain image over a
    // button blocks it unless the image is a descendant of the button.
    for (const Transform* t = &pressHits.front()->GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetSceneObject().Components()) {
            if (c->IsActiveAndEnabled() && c->As<PointerHandler>()) return c.get();
        }
    }
    return nullptr;
}

void PointerDispatcher::PointerDown(Vec2 position) {
    if (down) PointerUp(data.position);  // a release we never heard of
    down = true;
    data = {position, position, Vec2(0), false};
    pressed = HandlerAt(position);
    if (PointerHandler* h = AsHandler(pressed)) h->OnPointerDown(data);
}

void PointerDispatcher::PointerMove(Vec2 position) {
    if (!down || position == data.position) return;
    data.delta = position - data.position;
    data.position = position;
    // Once set, dragging stays set until the release. With a threshold of 10, moves of 6 and then
    // 5 in a line give one OnDrag, at distance 11, whose delta is only the last 5.
    if (!data.dragging && glm::distance(position, data.pressPosition) >= dragThreshold) data.dragging = true;
    if (!data.dragging) return;
    if (PointerHandler* h = AsHandler(pressed)) h->OnDrag(data);
}

void PointerDispatcher::PointerUp(Vec2 position) {
    if (!down) return;
    // Must run while down is still true, or PointerMove would return at once and the last stretch
    // could not start or continue a drag.
    PointerMove(position);
    down = false;
    data.delta = Vec2(0);
    // Each call looks the handler up again: a callback may have destroyed it.
    if (PointerHandler* h = AsHandler(pressed)) h->OnPointerUp(data);
    // A drag does not rule out a click: released over the same handler, it gets both.
    if (PointerHandler* h = AsHandler(pressed); h && HandlerAt(position) == pressed.Get()) h->OnPointerClick(data);
    if (PointerHandler* h = AsHandler(pressed); h && data.dragging) h->OnEndDrag(data);
    pressed = nullptr;
    data.dragging = false;
}

}  // namespace Engine
