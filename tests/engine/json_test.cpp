// The game's own JSON: what it reads, what it refuses and where, and what it writes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/json.h"

using namespace Engine;

namespace {

// Puts both outcomes into one string, so a row that fails to parse shows the parser's message in
// the mismatch instead of reading an empty optional.
std::string Reparsed(std::string_view text) {
    JsonParseError error;
    const std::optional<Json> value = Json::Parse(text, error);
    return value ? value->Dump() : "error: " + error.what;
}

}  // namespace

TEST(JsonTest, ReadsEveryKindAndWritesItCompactly) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {" \r\n\t{ \"b\" : [1, -2, 3.5, true, false, null], \"a\": {} , \"c\": [] } ",
         R"({"b":[1,-2,3.5,true,false,null],"a":{},"c":[]})"},
        {"\xef\xbb\xbf[\"after a byte order mark\"]", R"(["after a byte order mark"])"},
        {R"("\" \\ \/ \b \f \n \r \t \u0001 \u00e9 \ud83d\ude00")",
         "\"\\\" \\\\ / \\b \\f \\n \\r \\t \\u0001 \xc3\xa9 \xf0\x9f\x98\x80\""},
        {"\"\xc3\xa9\xe2\x82\xac\"", "\"\xc3\xa9\xe2\x82\xac\""},
        // A key given twice keeps its first place and its last value.
        {R"({"x": 1, "y": 2, "x": 3, "x": 4})", R"({"x":4,"y":2})"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775807", "9223372036854775807"},
        // Past 64 bits a whole number reads as a fraction.
        {"9223372036854775808", "9.223372036854776e+18"},
        {"100000000000000000000", "1e+20"},
        {"0", "0"},
        {"-0", "0"},
        {"-0.0", "-0.0"},
        {"1.0", "1.0"},
        {"1e3", "1000.0"},
        {"1E-3", "0.001"},
        {"0.1", "0.1"},
        {"1e-5", "1e-05"},
        {"123456789012345678", "123456789012345678"},
        {"1234567890123456.5", "1.2345678901234565e+15"},
        {"5e-324", "5e-324"},
        {"1e-400", "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Reparsed(c.text), c.written) << c.text;
}

// Lines and columns count from 1, and text that ends early is reported one past its last
// character: the seven characters of the third row give column 8. A bad number is reported at its
// first character, a bad escape at its backslash and an unclosed text at its opening quote, not
// where the parser noticed the trouble.
TEST(JsonTest, SaysWhereAndWhatIsWrong) {
    const struct {
        const char* text;
        size_t line, column;
        const char* what;
    } cases[] = {
        {"", 1, 1, "the text ends where a value should be"},
        {"{\n  \"a\": [],\n}", 3, 1, "expected a key in double quotes, found '}'"},
        {R"({"a": [)", 1, 8, "the text ends where a value should be"},
        {R"({"a" 1})", 1, 6, "expected ':' after a key, found '1'"},
        {R"({"a": 1 "b": 2})", 1, 9, "expected ',' or '}' after a member, found '\"'"},
        {"[1 2]", 1, 4, "expected ',' or ']' after an element, found '2'"},
        {"[1,]", 1, 4, "expected a value, found ']'"},
        {"{} {}", 1, 4, "text after the end of the value: '{'"},
        {"[tru]", 1, 2, "expected a value, found 't'"},
        {"[\x01]", 1, 2, "expected a value, found the byte 0x01"},
        {"// a comment\n{}", 1, 1, "expected a value, found '/'"},
        {"[01]", 1, 2, "a number with a leading zero"},
        {"[-]", 1, 2, "a number without digits"},
        {"[1.]", 1, 2, "a number without digits after its point"},
        {"[1e+]", 1, 2, "a number without digits in its exponent"},
        {"[1e999]", 1, 2, "the number 1e999 is too large"},
        {"[\"ab", 1, 2, "a text that is never closed"},
        {"[\"a\nb\"]", 1, 4, "a control character inside a text"},
        {"[\"a\xff\"]", 1, 4, "a text that is not valid UTF-8"},
        {"[\"\xc0\xaf\"]", 1, 3, "a text that is not valid UTF-8"},
        {R"(["\x"])", 1, 3, "an unknown escape in a text"},
        {R"(["\u12G4"])", 1, 3, "a \\u escape without four hex digits"},
        {R"(["\ud83d"])", 1, 3, "half of a surrogate pair"},
        {R"(["\ude00"])", 1, 3, "half of a surrogate pair"},
        {R"(["\ud83d\u0041"])", 1, 3, "half of a surrogate pair"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a row cannot pass on what the row before it left
        // behind.
        JsonParseError error;
        EXPECT_FALSE(Json::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.what, c.what) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
    }
}

TEST(JsonTest, NestingIsBoundedWithoutRunningOutOfStack) {
    // nested(3) gives "[[[]]]", which is valid at any depth, so only the depth limit can make it
    // fail.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonParseError error;
    EXPECT_TRUE(Json::Parse(nested(Json::MaxDepth), error));
    // The first depth is one past the limit and catches an off-by-one. The second, 1048576, has to
    // be refused on the way in, before recursion could use up the stack.
    for (const size_t depth : {Json::MaxDepth + 1, size_t{1} << 20}) {
        EXPECT_FALSE(Json::Parse(nested(depth), error));
        EXPECT_EQ(error.what, "values nested deeper than 128");
        // Every bracket takes one column, so this is the first bracket over the limit.
        EXPECT_EQ(error.column, Json::MaxDepth + 1);
    }
}

TEST(JsonTest, BuildsObjectsInOrderAndFindsMembers) {
    Json line = Json::ObjectOf({{"time", "t"}, {"event", "start"}});
    // Set and Push can be chained. Setting "event" again replaces its value where it stands, so it
    // stays second in the dump and Size below is 4, not 5.
    line.Set("count", 3).Set("event", "stop").Set("list", Json::MakeArray().Push(1.5).Push(nullptr));
    EXPECT_EQ(line.Dump(), R"({"time":"t","event":"stop","count":3,"list":[1.5,null]})");
    // An assertion, because the next line dereferences the result.
    ASSERT_NE(line.Find("count"), nullptr);
    EXPECT_EQ(line.Find("count")->AsInteger(), 3);
    EXPECT_EQ(line.Find("missing"), nullptr);
    // Find on a value that is not an object gives null, so a caller need not check the kind first.
    EXPECT_EQ(Json(3).Find("count"), nullptr);
    EXPECT_EQ(line.Size(), 4u);
}

// The literals below are split after \xff because a hex escape swallows every hex digit that
// follows it, and b is one.
TEST(JsonTest, WritesTextsAnyBytesCanMake) {
    // Bytes that are not UTF-8 become U+FFFD each, so a line is never lost to one.
    EXPECT_EQ(Json("a\xff"
                   "b\xc3")
                  .Dump(),
              "\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\"");
    EXPECT_EQ(Json(std::string("\x1f\x7f\0", 3)).Dump(), "\"\\u001f\x7f\\u0000\"");
    // JSON has no spelling for infinity or NaN, so both are written as null.
    EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).Dump(), "null");
    EXPECT_EQ(Json(std::nan("")).Dump(), "null");
}
