/*
 * UiNode creates a template node pinned to a single anchor point, and UiFill builds on it by
 * spreading the anchors apart.
 */
#include "app/ui_nodes.h"

namespace App {

Engine::RectTransform& UiNode(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent,
                              Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 size, Engine::Vec2 position) {
    auto& rect = library.CreateTemplate(name, &parent.GetTransform()).AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::RectTransform& UiFill(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent) {
    auto& rect = UiNode(library, name, parent, Engine::Vec2(0), Engine::Vec2(0.5f), Engine::Vec2(0));
    // With anchors at (0,0) and (1,1), the zero size delta means no difference from the parent's
    // size.
    rect.SetAnchorMax(Engine::Vec2(1));
    return rect;
}

}  // namespace App
