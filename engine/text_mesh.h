#pragma once
// A text label placed in the world at its object's transform, facing along its forward axis.

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/text_anchor.h"

namespace Engine {

class TextMesh final : public Cloneable<TextMesh> {
public:
    EDGEFALL_COMPONENT_KIND(TextMesh, Component);

    // UTF-8.
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }
    int32_t FontSize() const { return fontSize; }
    void SetFontSize(int32_t value) { fontSize = value; }
    // World units per font-size unit: a line is FontSize * CharacterSize high.
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }

private:
    std::string text;
    Rgba color{1, 1, 1, 1};
    int32_t fontSize = 13;
    float characterSize = 0.1f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace Engine
