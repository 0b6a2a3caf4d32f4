// The outline of a JSON text: where its members and elements lie, and a refusal (for the caller
// to read the whole text) wherever the outline is not plainly of that form.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/json_outline.h"

namespace {

using namespace Settings;

// The text of each element of the array that the document holds; nothing when refused.
std::optional<std::vector<std::string>> ElementTexts(std::string_view text) {
    const std::optional<TextSpan> document = JsonOutline::Document(text);
    if (!document) return std::nullopt;
    const auto elements = JsonOutline::Elements(text, *document);
    if (!elements) return std::nullopt;
    std::vector<std::string> texts;
    for (const TextSpan& span : *elements) texts.emplace_back(text.substr(span.begin, span.end - span.begin));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(JsonOutlineTest, FindsEachElementWithoutReadingIt) {
    const struct {
        std::string text;
        std::optional<Texts> elements;
    } cases[] = {
        {"[]", Texts{}},
        {"\xef\xbb\xbf [ 1 ,\n\t-2.5e3 ]\r\n", Texts{"1", "-2.5e3"}},
        {R"([{"a": [1, {"b": "]}"}]}, "x\"]", true, null])",
         Texts{R"({"a": [1, {"b": "]}"}]})", R"("x\"]")", "true", "null"}},
        // Inside an element only the brackets and texts are checked: its reader finds the rest.
        {"[[1 2], {:}]", Texts{"[1 2]", "{:}"}},
        {"[1,]", std::nullopt},
        {"[,1]", std::nullopt},
        {"[1 2]", std::nullopt},
        {"[[1}]", std::nullopt},
        {"[\"open]", std::nullopt},
        {"[1] 2", std::nullopt},
        {"[1", std::nullopt},
        {"", std::nullopt},
        {"{}", std::nullopt},
        {std::string(200, '[') + std::string(200, ']'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ElementTexts(c.text), c.elements) << c.text;
}

TEST(JsonOutlineTest, FindsEachMemberAndRefusesKeysItCannotTakeAsWritten) {
    const std::string text = R"( {"levelSettings": [1, 2], "z" : {"k": 1}} )";
    const auto members = JsonOutline::Members(text, *JsonOutline::Document(text));
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ((*members)[0].key, "levelSettings");
    EXPECT_EQ(text.substr((*members)[0].value.begin, (*members)[0].value.end - (*members)[0].value.begin), "[1, 2]");
    EXPECT_EQ((*members)[1].key, "z");

    for (const std::string broken : {R"({"a\u0062": 1})", R"({"a" 1})", R"({"a": 1,})", R"({1: 2})", "{\"a\n\": 1}"}) {
        EXPECT_EQ(JsonOutline::Members(broken, *JsonOutline::Document(broken)), std::nullopt) << broken;
    }
}

}  // namespace
