/*
 * Checks Renderer::DecodeUtf8 against a table of byte strings, each paired with the code points it
 * must give. Valid sequences of one to four bytes come first, then malformed ones, where each byte
 * that cannot be decoded becomes its own U+FFFD.
 */
#include "renderer/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string text;
    std::u32string expected;
    // GoogleTest prints a failing parameter through this, so the report shows the case's name.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class DecodeUtf8 : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeUtf8, GivesCodePointsOrOneReplacementPerBadByte) {
    EXPECT_EQ(Renderer::DecodeUtf8(GetParam().text), GetParam().expected);
}

// The bytes E2 82 at the end of the text give two U+FFFD, not one for the cut sequence.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeUtf8,
                         ::testing::Values(Case{"Ascii", "Lv 12%", U"Lv 12%"},
                                           Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                                           Case{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
                                           Case{"FourBytes", "\xF0\x9F\x8E\x89", U"\U0001F389"},
                                           Case{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                                           Case{"TruncatedAtEnd", "a\xE2\x82", U"a\uFFFD\uFFFD"},
                                           Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
