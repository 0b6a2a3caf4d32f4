#pragma once
// How the engine's text anchors read as the layout's alignments, and which texts get an outline.

#include "engine/math_types.h"
#include "engine/text_anchor.h"
#include "renderer/text_layout.h"

namespace Renderer {

inline HorizontalAlign HorizontalOf(Engine::TextAnchor anchor) {
    switch (anchor) {
    case Engine::TextAnchor::UpperLeft:
    case Engine::TextAnchor::MiddleLeft:
    case Engine::TextAnchor::LowerLeft: return HorizontalAlign::Left;
    case Engine::TextAnchor::UpperRight:
    case Engine::TextAnchor::MiddleRight:
    case Engine::TextAnchor::LowerRight: return HorizontalAlign::Right;
    default: return HorizontalAlign::Center;
    }
}

inline VerticalAlign VerticalOf(Engine::TextAnchor anchor) {
    switch (anchor) {
    case Engine::TextAnchor::UpperLeft:
    case Engine::TextAnchor::UpperCenter:
    case Engine::TextAnchor::UpperRight: return VerticalAlign::Top;
    case Engine::TextAnchor::LowerLeft:
    case Engine::TextAnchor::LowerCenter:
    case Engine::TextAnchor::LowerRight: return VerticalAlign::Bottom;
    default: return VerticalAlign::Middle;
    }
}

// Light text gets the outline, so it stays readable over the light background; dark text
// stands on its own.
inline bool IsLightText(Engine::Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.6f; }

}  // namespace Renderer
