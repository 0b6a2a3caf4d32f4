#include "utilities/kit/abbrevation_utility.h"

#include <algorithm>
#include <cmath>

#include "utilities/invariant_format.h"

const std::map<float, std::string, std::greater<float>>& AbbrevationUtility::Abbrevations() {
    static const std::map<float, std::string, std::greater<float>> abbrevations = {
        {1e3f, "K"},  {1e6f, "M"},  {1e9f, "B"},  {1e12f, "T"},  {1e15f, "q"},  {1e18f, "Q"},
        {1e21f, "a"}, {1e24f, "A"}, {1e27f, "S"}, {1e30f, "AA"}, {1e33f, "BB"},
    };
    return abbrevations;
}

std::string AbbrevationUtility::AbbreviateNumber(float number, bool capital) {
    // An infinity is no magnitude: cutting "Infinity" to a few characters and adding a suffix
    // would make nonsense, so it is written whole like a small number.
    if (!std::isinf(number)) {
        for (const auto& [threshold, suffix] : Abbrevations()) {
            if (!(threshold <= std::abs(number))) continue;  // NaN fits no threshold
            const float quotient = number / threshold;
            std::string text = Utilities::InvariantFormat::General(quotient);
            // Three or more characters before the point (a minus sign counts) keep one more.
            const size_t point = text.find('.');
            const size_t keep = point != std::string::npos && point >= 3 ? 5 : 4;
            text.resize(std::min(text.size(), keep));
            for (char c : suffix) {
                text.push_back(capital ? c : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
            }
            return text;
        }
    }
    std::string text = Utilities::InvariantFormat::General(number);
    const size_t point = text.find('.');
    if (point != std::string::npos) text.resize(std::min(text.size(), point + 2));
    return text;
}
