#pragma once
// Text helpers.

#include <string>
#include <string_view>

namespace Utilities {

class StringUtils {
public:
    // Inserts a space before every upper-case letter that follows a lower-case letter, and before
    // every upper-case letter (not the first character) that is followed by a lower-case letter:
    // "FieldEntity" -> "Field Entity", "UIManager" -> "UI Manager".
    static std::string AddSpaces(std::string_view text);
};

}  // namespace Utilities
