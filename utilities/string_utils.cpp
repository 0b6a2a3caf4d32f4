/*
 * Splits joined words in one pass, judging each capital by its two neighbours.
 */
#include "utilities/string_utils.h"

#include <cctype>

namespace Utilities {

std::string StringUtils::AddSpaces(std::string_view text) {
    // The cast matters: a negative char passed to islower or isupper is undefined behaviour.
    auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && upper(c)) {
            const bool afterLower = lower(text[i - 1]);
            // In "UIManager" only M qualifies, by the "a" after it.
            const bool beforeLower = i + 1 < text.size() && lower(text[i + 1]);
            if (afterLower || beforeLower) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace Utilities
