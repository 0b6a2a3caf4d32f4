#pragma once
// Base of the interface's visible elements (images, texts): a colour, and whether the element
// catches the pointer (raycast target) so that elements below it do not.

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine {

class Graphic : public Component {
public:
    EDGEFALL_COMPONENT_KIND(Graphic, Component);

    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

private:
    Rgba color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace Engine
