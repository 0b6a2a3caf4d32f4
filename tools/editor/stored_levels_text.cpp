/*
 * Builds the JSON by plain concatenation, so each space and line break of the saved file is
 * decided by the literals here.
 */
#include "tools/editor/stored_levels_text.h"

namespace Tools {

std::string StoredLevelsText(const std::vector<Settings::Levels::LevelSetting>& layouts) {
    std::string text = "{\n  \"levelSettings\": [\n";
    for (size_t k = 0; k < layouts.size(); ++k) {
        const auto& layout = layouts[k];
        text += "    {\n      \"fieldSize\": {\"x\": " + std::to_string(layout.FieldSize().x) +
                ", \"y\": " + std::to_string(layout.FieldSize().y) + "},\n      \"serializedField\": [";
        const auto& codes = layout.SerializedField();
        for (size_t c = 0; c < codes.size(); ++c) {
            if (c > 0) text += ", ";
            text += std::to_string(codes[c]);
        }
        text += "]\n    }";
        // JSON allows no comma after the last element: of two layouts, k = 0 gets one and k = 1
        // does not.
        text += k + 1 < layouts.size() ? ",\n" : "\n";
    }
    return text + "  ]\n}\n";
}

}  // namespace Tools
