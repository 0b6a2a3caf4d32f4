#pragma once
// Numbers as text without printf: the web download carries no printf family for a few numbers.
// Every form is exact: the decimal digits come from the binary value itself (a double is an
// integer times a power of two, so its decimal expansion is finite), and rounding is to the
// nearest, ties to even, as printf rounds. No form follows the process locale: the decimal mark
// is always '.'. Non-finite values are the caller's to name; here they give "nan", "inf", "-inf".

#include <string>

namespace Engine::NumberText {

// A finite value as sign, significant digits and decimal exponent:
// value = (negative ? -1 : 1) * d0.d1d2... * 10^exponent; digits is "0" for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value rounded to `digits` significant digits (at least 1), trailing zeros kept, as "%.*e"
// prints it.
Decimal Significant(double value, int digits);

// The fewest significant digits that read back (with correct rounding) to exactly this value.
Decimal Shortest(double value);
Decimal Shortest(float value);

// "%.*f": `decimals` digits after the point (none and no point for 0).
std::string Fixed(double value, int decimals);

// "%.*g": up to `digits` significant digits, trailing zeros dropped, an exponent ("1e+07",
// "1.5e-05") below 1e-4 or from 10^digits on.
std::string General(double value, int digits = 6);

// The shortest text that reads back to exactly this value, always with a point or an exponent
// ("1.0", "0.1", "1e+20", "1.5e-07"); plain digits for exponents from -4 up to 15 for a double and
// 6 for a float. For JSON.
std::string JsonText(double value);
std::string JsonText(float value);

}  // namespace Engine::NumberText
