#pragma once
// Where a text sits within its rectangle (interface text) or relative to its position (world
// text), which also sets how its lines align.

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Engine
