#include "engine/decimal_to_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using Engine::DecimalToDouble;

// The C library's conversion rounds exactly; ours must give the very same bits, sign of zero too.
void ExpectSameAsStrtod(const std::string& number) {
    const double expected = std::strtod(number.c_str(), nullptr);
    const double got = DecimalToDouble(number);
    ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected))
        << number << ": " << got << " instead of " << expected;
}

std::string Printed(const char* format, int precision, long double value) {
    char text[1200];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

TEST(DecimalToDoubleTest, RoundsAsTheCLibraryDoes) {
    const char* const cases[] = {
        // The content's kind of number, and the easy path's bounds.
        "0",
        "-0",
        "0.0",
        "-0.0",
        "0.887",
        "-0.25",
        "1.0",
        "3.14159",
        "1e22",
        "1e23",
        "123456789012345",
        "1234567890123456",
        "0.000001",
        "1e-22",
        "1e-23",
        "4.5e15",
        "9007199254740992",
        "9007199254740993",
        "9007199254740995",
        "9007199254740993.0000000000000000000000000001",
        "0.30000000000000004",
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
        "1.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        "1E5",
        "1e+5",
        "2.5E-3",
        // Around the largest double and infinity.
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "-1.8e308",
        "1e309",
        "1e99999999999999999999",
        "179769313486231580793728971405301e276",
        // Around the smallest normal and subnormal doubles, and zero.
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "2.2250738585072014e-308",
        "4.9e-324",
        "5e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "-2.5e-324",
        "1e-324",
        "3e-324",
        "1e-400",
        "1e-99999999999999999999",
        "0.0000000000000000000000000000000000000000000000000000000000000000001e-260",
        // Long ones: a halfway point written out exactly, then just above it.
        "7.2057594037927933e16",
        "72057594037927933",
        "8."
        "98846567431157953864652595394512366808988489471153286367150405788663379027504815663542386612037680105600569399"
        "35696678829394884407208311246423715319737062188883946712432742638151109800623047059726541476042502884419075341"
        "1712314e307",
        "8."
        "98846567431157953864652595394512366808988489471153286367150405788663379027504815663542386612037680105600569399"
        "35696678829394884407208311246423715319737062188883946712432742638151109800623047059726541476042502884419075341"
        "1712315e307",
    };
    for (const char* number : cases) ExpectSameAsStrtod(number);
}

TEST(DecimalToDoubleTest, MoreDigitsThanAnyHalfwayPointNeeds) {
    // 1100 digits: the rounding depends on a digit far past the 800 kept.
    std::string halfway = "9007199254740993";
    std::string longer = halfway + "." + std::string(1100, '0');
    ExpectSameAsStrtod(longer);
    longer.back() = '1';
    ExpectSameAsStrtod(longer);
    ExpectSameAsStrtod("0." + std::string(500, '0') + "1" + std::string(900, '7') + "e200");
    ExpectSameAsStrtod(std::string(1200, '9'));
    ExpectSameAsStrtod(std::string(1200, '9') + "e-1500");
}

TEST(DecimalToDoubleTest, RandomNumbersAgreeWithTheCLibrary) {
    std::mt19937_64 random(20261231);
    std::uniform_int_distribution<int> precision(0, 20);
    for (int k = 0; k < 3000; ++k) {
        // Any finite double, printed short and long.
        double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        ExpectSameAsStrtod(Printed("%.*Le", precision(random), value));
        ExpectSameAsStrtod(Printed("%.*Le", 16, value));

        // The exact point halfway to the next double (a long double holds it), and a hair either side.
        const double next = std::nextafter(value, HUGE_VAL);
        if (!std::isfinite(next) || value < 0) continue;
        const std::string halfway = Printed("%.*Le", 780, (static_cast<long double>(value) + next) / 2);
        ExpectSameAsStrtod(halfway);
        const size_t e = halfway.find('e');
        std::string above = halfway;
        above.insert(e, "1");
        ExpectSameAsStrtod(above);
        const size_t lastDigit = halfway.find_last_not_of('0', e - 1);
        if (lastDigit > halfway.find('.')) {
            std::string below = halfway.substr(0, lastDigit) +
                                std::string(1, static_cast<char>(halfway[lastDigit] - 1)) + std::string(60, '9') +
                                halfway.substr(e);
            ExpectSameAsStrtod(below);
        }
    }
    // Digits with the point anywhere and exponents across the whole range and past it.
    std::uniform_int_distribution<int> length(1, 40), digit(0, 9), exponent(-360, 340);
    for (int k = 0; k < 30000; ++k) {
        std::string number = k % 2 == 0 ? "" : "-";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) number += '.';
            number += static_cast<char>('0' + digit(random));
        }
        number += "e" + std::to_string(exponent(random));
        ExpectSameAsStrtod(number);
    }
}

}  // namespace
