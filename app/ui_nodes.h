#pragma once
// Building blocks of the interface templates: rectangle nodes under a parent, placed by anchor.

#include <cstdint>
#include <memory>

#include "engine/math_types.h"
#include "engine/object_store.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"

namespace App {

// A node anchored at one point of its parent, with the given pivot, size and offset.
Engine::RectTransform& UiNode(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent,
                              Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 size,
                              Engine::Vec2 position = Engine::Vec2(0));

// A node that fills its parent.
Engine::RectTransform& UiFill(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent);

// The rounded shape of cards and rows: corners of this radius in canvas units, so a row 120 high
// is a pill, like the round buttons beside the bar.
constexpr int32_t RoundedCornerRadius = 60;

// A white square with rounded corners, drawn sliced: the corners keep their radius on any size.
std::shared_ptr<const Engine::Sprite> RoundedSprite();

}  // namespace App
