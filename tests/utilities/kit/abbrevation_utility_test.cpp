/*
 * Runs one number formatter over tables of inputs and checks the exact text it returns. Each row
 * carries a float, a flag for the case of the suffix and the expected string; one parameterised
 * test reads a row and compares, and the named groups of rows cover plain values, scaled values
 * and suffix case. Values that are not finite, and the largest float, have tests of their own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "utilities/kit/abbrevation_utility.h"

namespace {

// The rows fill this struct by position, so the order of the fields matters to every table below.
struct Case {
    float number;
    bool capital;
    const char* text;
};

class AbbreviateNumber : public ::testing::TestWithParam<Case> {};

TEST_P(AbbreviateNumber, MatchesTheTable) {
    const Case& c = GetParam();
    // The number is streamed because the test framework has no printer for Case; without it a
    // failing row would be hard to recognise.
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number, c.capital), c.text) << c.number;
}

INSTANTIATE_TEST_SUITE_P(BelowAThousand, AbbreviateNumber,
                         ::testing::Values(Case{5, true, "5"}, Case{0, true, "0"}, Case{999.99f, true, "999.9"},
                                           Case{12.345f, true, "12.3"},
                                           Case{12.399f, true, "12.3"},  // cut, not rounded
                                           Case{-999.99f, true, "-999.9"}, Case{999, true, "999"}));

// The number is divided by the suffix's power of a thousand and then cut: 999999 gives 999.999 and
// so 999.9K, not 1M. A minus sign uses up one place here, so 1234 gives 1.23K but -1234 gives
// -1.2K. Past 1e33 no larger suffix exists and the number itself grows: 2e36 / 1e33 = 2000.
INSTANTIATE_TEST_SUITE_P(WithSuffix, AbbreviateNumber,
                         ::testing::Values(Case{1000, true, "1K"}, Case{1234, true, "1.23K"},
                                           Case{12345, true, "12.3K"}, Case{123456, true, "123.4K"},
                                           Case{999999, true, "999.9K"}, Case{1e6f, true, "1M"},
                                           Case{1.5e6f, true, "1.5M"}, Case{1.5e6f, false, "1.5m"},
                                           Case{2.5e9f, true, "2.5B"}, Case{7e12f, true, "7T"},
                                           Case{-1234, true, "-1.2K"}, Case{-123456, true, "-123.K"},
                                           Case{1e33f, true, "1BB"}, Case{2e36f, true, "2000BB"},
                                           Case{1.23456e37f, true, "12345BB"}, Case{1.23456e37f, false, "12345bb"}));

// Lower-casing makes the quadrillion and quintillion suffixes (and the two after) alike.
INSTANTIATE_TEST_SUITE_P(CaseOfSuffixes, AbbreviateNumber,
                         ::testing::Values(Case{2e15f, true, "2q"}, Case{2e18f, true, "2Q"}, Case{2e15f, false, "2q"},
                                           Case{2e18f, false, "2q"}, Case{3e21f, true, "3a"}, Case{3e24f, true, "3A"},
                                           Case{3e21f, false, "3a"}, Case{3e24f, false, "3a"}, Case{4e27f, false, "4s"},
                                           Case{5e30f, true, "5AA"}, Case{5e30f, false, "5aa"}));

TEST(AbbreviateNumberEdges, NotANumberAndInfinitiesAreWrittenWhole) {
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::quiet_NaN(), true), "NaN");
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::infinity(), true), "Infinity");
    // The flag is false here, yet the word keeps its capital I: the flag lowers suffixes, not
    // these words.
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(-std::numeric_limits<float>::infinity(), false), "-Infinity");
}

TEST(AbbreviateNumberEdges, LargestFloatStaysOnTheTopSuffix) {
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::max(), true), "34028BB");
}

}  // namespace
