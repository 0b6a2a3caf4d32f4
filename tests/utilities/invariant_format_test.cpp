/*
 * Pins down the text form of numbers and other logged values. Floats keep up to seven significant
 * digits and doubles up to fifteen, trailing zeros are dropped, and very large or small values
 * change to an exponent with a sign and at least two digits. The decimal mark stays a point
 * whatever the process locale is.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "utilities/invariant_format.h"

using Utilities::InvariantFormat;

namespace {

struct FloatCase {
    float value;
    const char* text;
};

class GeneralFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(GeneralFloat, SevenSignificantDigitsAtMost) {
    EXPECT_EQ(InvariantFormat::General(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralFloat,
                         ::testing::Values(FloatCase{0, "0"}, FloatCase{5, "5"}, FloatCase{-5, "-5"},
                                           FloatCase{1.234f, "1.234"},  // 1.23399996... rounds back
                                           FloatCase{12.345f, "12.345"}, FloatCase{999.99f, "999.99"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{2000, "2000"},
                                           FloatCase{1234567, "1234567"}, FloatCase{12345678, "1.234568E+07"},
                                           FloatCase{9999999.5f, "1E+07"}, FloatCase{1e36f, "1E+36"},
                                           FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"},
                                           FloatCase{-0.000015f, "-1.5E-05"}, FloatCase{12345.6f, "12345.6"},
                                           FloatCase{1.0f / 3, "0.3333333"}));

TEST(InvariantFormat, NonFiniteValuesHaveNames) {
    EXPECT_EQ(InvariantFormat::General(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(InvariantFormat::General(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(InvariantFormat::General(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(InvariantFormat, DoubleKeepsFifteenDigits) {
    EXPECT_EQ(InvariantFormat::General(0.1), "0.1");
    EXPECT_EQ(InvariantFormat::General(1.0 / 3), "0.333333333333333");
    // Eighteen digits are rounded to fifteen, so the ...2345678 at the end becomes ...2346.
    EXPECT_EQ(InvariantFormat::General(123456789012345678.0), "1.23456789012346E+17");
}

TEST(InvariantFormat, TextFormsOfLoggedValues) {
    EXPECT_EQ(InvariantFormat::Text("plain"), "plain");
    EXPECT_EQ(InvariantFormat::Text(std::string("owned")), "owned");
    EXPECT_EQ(InvariantFormat::Text(42), "42");
    EXPECT_EQ(InvariantFormat::Text(-7LL), "-7");
    EXPECT_EQ(InvariantFormat::Text(7u), "7");
    EXPECT_EQ(InvariantFormat::Text(true), "True");
    // A char is written as the character itself and not as its numeric code.
    EXPECT_EQ(InvariantFormat::Text('x'), "x");
    EXPECT_EQ(InvariantFormat::Text(2.5f), "2.5");
}

TEST(InvariantFormat, IgnoresTheProcessLocale) {
    // A locale with a decimal comma, where the machine has one; the C locale otherwise.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The old name was copied into a string because a later setlocale call may overwrite the
    // buffer it returned. If this locale is not installed, the call fails and leaves the current
    // one in place.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(InvariantFormat::General(1.5f), "1.5");
    EXPECT_EQ(InvariantFormat::General(12345678.0f), "1.234568E+07");
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
