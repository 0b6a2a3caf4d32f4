#pragma once
// Clips what the interface draws below its node to its node's rectangle (its ScreenRect), so a
// child can slide out of its parent and disappear at the edge, as a bar's fill does. Pure data:
// the renderer honours it.

#include "engine/component.h"

namespace Engine {

class RectMask final : public Cloneable<RectMask> {
public:
    EDGEFALL_COMPONENT_KIND(RectMask, Component);
};

}  // namespace Engine
