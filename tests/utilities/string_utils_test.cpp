/*
 * Checks by table that a space goes before each capital that starts a word, while a run of
 * capitals stays whole up to its last letter: HTTPServerError becomes HTTP Server Error.
 */
#include "utilities/string_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(StringUtilsTest, AddSpacesSplitsWordsAndKeepsAcronymsTogether) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FieldEntity", "Field Entity"},
        {"UIManager", "UI Manager"},
        {"CubeFallController", "Cube Fall Controller"},
        {"Cube", "Cube"},
        {"HTTPServerError", "HTTP Server Error"},
        {"levelBar", "level Bar"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Utilities::StringUtils::AddSpaces(text), expected) << text;
    }
}
