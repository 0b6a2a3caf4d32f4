#pragma once
// An interface text label, laid out within its node's rectangle.

#include <cstdint>
#include <string>

#include "engine/graphic.h"
#include "engine/text_anchor.h"

namespace Engine {

class Text final : public Cloneable<Text, Graphic> {
public:
    EDGEFALL_COMPONENT_KIND(Text, Graphic);

    // UTF-8.
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // Height of a line in canvas units.
    int32_t FontSize() const { return fontSize; }
    void SetFontSize(int32_t value) { fontSize = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }

private:
    std::string text;
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
