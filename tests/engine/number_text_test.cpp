/*
 * Checks number formatting against the C library. The fixed, significant and general forms must
 * match printf character for character; the shortest form, which printf lacks, must instead read
 * back to the same value and stop doing so with one digit fewer. Both sweeps run over the same
 * values, hand-picked edge cases followed by seeded random ones, and rebuild printf's exponent
 * layout from the separate sign, digits and exponent. The last two tests compare JSON text and
 * non-finite values with literal strings.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace NumberText = Engine::NumberText;

namespace {

// The host's printf is exact (correctly rounded, ties to even), so it is the reference here.
std::string Printf(const char* format, int precision, double value) {
    // The longest text asked for is the largest double with 16 decimals: a sign, 309 digits, a
    // point and 16 more, 327 characters in all. snprintf cuts off what does not fit, so a much
    // higher precision needs a larger buffer.
    char text[512];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

// "%.*e" as the pieces Significant gives.
std::string ExponentForm(const NumberText::Decimal& d) {
    // The exponent belongs to the first digit: digits "125" with exponent -1 give 1.25e-01. A
    // single digit gets no point, as printf does at precision 0.
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
    char exponent[16];
    // A sign and at least two digits, as printf writes it: e+05, but e-324.
    std::snprintf(exponent, sizeof exponent, "e%+03d", d.exponent);
    return text + exponent;
}

// Copies the bits, since reading them through a cast pointer would break the aliasing rules. The
// result may be infinite or NaN, so callers filter it.
double FromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Values where rounding goes wrong when it is not exact: ties at every scale, carries, the ends
// of the range, subnormals, and the neighbours of a power of two.
std::vector<double> EdgeValues() {
    // A double cannot hold the last two literals exactly; they become 4503599627370496 and
    // 9007199254740992.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  9.95,
                                  9.96,
                                  99.95,
                                  0.05,
                                  0.15,
                                  0.25,
                                  0.35,
                                  1e-5,
                                  1e-4,
                                  123456,
                                  999999,
                                  999999.5,
                                  1234567.0,
                                  0.1,
                                  1.0 / 3,
                                  2.0 / 3,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e21,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  4503599627370496.5,
                                  9007199254740993.0};
    // Covers 1/1024 up to 524288. Doubles lie twice as close together just below a power of two as
    // just above it, so the range of texts that read back to it is lopsided.
    for (double p = 1.0 / 1024; p < 1e6; p *= 2) {
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, 1e300));
    }
    return values;
}

std::vector<double> RandomValues(size_t count) {
    // The fixed seed repeats the same values on every run of a build, so a failure can be
    // reproduced.
    std::mt19937_64 random(25);
    std::vector<double> values;
    // One pass adds one or two values and the size is checked only between passes, so the result
    // can hold one more than count.
    while (values.size() < count) {
        // Random bits spread the values over all exponents instead of crowding them near one size.
        const double value = FromBits(random());
        if (std::isfinite(value)) values.push_back(value);
        // And ordinary magnitudes, where the game's numbers live.
        values.push_back(
            std::ldexp(static_cast<double>(random() % 2000000) - 1000000.0, -static_cast<int>(random() % 24)));
    }
    return values;
}

}  // namespace

TEST(NumberText, FixedSignificantAndGeneralPrintAsPrintfDoes) {
    std::vector<double> values = EdgeValues();
    const std::vector<double> random = RandomValues(1500);
    values.insert(values.end(), random.begin(), random.end());
    for (double value : values) {
        for (int precision : {0, 1, 2, 4, 6, 16}) {
            ASSERT_EQ(NumberText::Fixed(value, precision), Printf("%.*f", precision, value)) << value;
        }
        // Goes past the 17 digits that identify any double, so the exact decimal expansion has to
        // be right. "%e" counts only the digits after the point, hence digits - 1 below.
        for (int digits : {1, 2, 6, 7, 15, 17, 25}) {
            ASSERT_EQ(ExponentForm(NumberText::Significant(value, digits)), Printf("%.*e", digits - 1, value)) << value;
            ASSERT_EQ(NumberText::General(value, digits), Printf("%.*g", digits, value)) << value;
        }
    }
}

TEST(NumberText, ShortestReadsBackAndNoFewerDigitsDo) {
    std::vector<double> values = EdgeValues();
    const std::vector<double> random = RandomValues(1500);
    values.insert(values.end(), random.begin(), random.end());
    for (double value : values) {
        const NumberText::Decimal d = NumberText::Shortest(value);
        const std::string text = ExponentForm(d);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        // Needed besides the comparison above, because 0.0 == -0.0 would let a lost sign through.
        ASSERT_EQ(std::signbit(std::strtod(text.c_str(), nullptr)), std::signbit(value)) << text;
        if (d.digits.size() > 1) {
            // One digit fewer, less the one before the point: for three digits the precision is 1,
            // which prints two.
            const std::string shorter = Printf("%.*e", static_cast<int>(d.digits.size()) - 2, value);
            EXPECT_NE(std::strtod(shorter.c_str(), nullptr), value) << text << " could be " << shorter;
        }
        const float single = static_cast<float>(value);
        if (!std::isfinite(single)) continue;
        const std::string singleText = ExponentForm(NumberText::Shortest(single));
        // Read with strtof because the digits only identify the float; the double nearest to them
        // is usually another value.
        ASSERT_EQ(std::strtof(singleText.c_str(), nullptr), single) << singleText;
        // Nine significant digits are enough to identify any float.
        ASSERT_LE(NumberText::Shortest(single).digits.size(), 9u) << singleText;
    }
}

TEST(NumberText, JsonTextAlwaysHasAPointOrAnExponent) {
    // The type is named so that the braced list in the loop has one element type to deduce.
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0, "0.0"}, Case{-0.0, "-0.0"}, Case{1, "1.0"}, Case{-12, "-12.0"}, Case{0.1, "0.1"}, Case{2.5, "2.5"},
          Case{1e14, "100000000000000.0"}, Case{1e15, "1e+15"}, Case{1.5e16, "1.5e+16"}, Case{0.001, "0.001"},
          Case{0.0001, "0.0001"}, Case{1e-5, "1e-05"}, Case{1.25e-7, "1.25e-07"}, Case{1e300, "1e+300"},
          Case{5e-324, "5e-324"}, Case{1.0 / 3, "0.3333333333333333"}}) {
        EXPECT_EQ(NumberText::JsonText(c.value), c.text);
    }
    // A float keeps its own shortest digits, not those of the double it widens to.
    EXPECT_EQ(NumberText::JsonText(0.1f), "0.1");
    EXPECT_EQ(NumberText::JsonText(16.5f), "16.5");
    // A float changes to an exponent sooner than a double: 123456 is still written out and 1234567
    // is not, while a double is written out at 1e14 and changes at 1e15.
    EXPECT_EQ(NumberText::JsonText(1234567.0f), "1.234567e+06");
    EXPECT_EQ(NumberText::JsonText(123456.0f), "123456.0");
    EXPECT_EQ(NumberText::JsonText(std::numeric_limits<float>::denorm_min()), "1e-45");
}

// The requested precision has no effect on these names. They are not valid JSON, so code that
// writes JSON must handle such values before it calls JsonText.
TEST(NumberText, NonFiniteValuesAreNamedNotFormatted) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberText::Fixed(inf, 1), "inf");
    EXPECT_EQ(NumberText::General(-inf), "-inf");
    EXPECT_EQ(NumberText::JsonText(std::numeric_limits<float>::quiet_NaN()), "nan");
}
