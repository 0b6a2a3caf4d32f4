#pragma once
// Building blocks of the interface templates: rectangle nodes under a parent, placed by anchor.

#include "engine/math_types.h"
#include "engine/object_store.h"
#include "engine/rect_transform.h"

namespace App {

// A node anchored at one point of its parent, with the given pivot, size and offset.
Engine::RectTransform& UiNode(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent,
                              Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 size,
                              Engine::Vec2 position = Engine::Vec2(0));

// A node that fills its parent.
Engine::RectTransform& UiFill(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent);

}  // namespace App
