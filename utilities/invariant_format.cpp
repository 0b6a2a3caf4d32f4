/*
 * General settles NaN, infinities and zeros first, then has the value rounded once into a digit
 * string and a decimal exponent. From there it only moves text around to place the point, so no
 * second rounding can creep in. Integer also supplies the exponent's digits.
 */
#include "utilities/invariant_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/number_text.h"

namespace Utilities {
namespace {

void DropTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string InvariantFormat::General(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Rounded once to the wanted digits: the exponent then already accounts for a carry
    // (9.9999995 -> 1.000000e+01).
    const Engine::NumberText::Decimal rounded = Engine::NumberText::Significant(value, significantDigits);
    const bool negative = rounded.negative;
    std::string digits = rounded.digits;
    DropTrailingZeros(digits);
    const int exponent = rounded.exponent;

    std::string out = negative ? "-" : "";
    // With 7 digits, 15000000 has digits 15 and exponent 7, giving 1.5E+07.
    if (exponent < -4 || exponent >= significantDigits) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out.append(".").append(digits, 1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += Integer(static_cast<int64_t>(magnitude));
    } else if (exponent < 0) {
        // Digits 12 with exponent -4 get three zeros: 0.00012.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            // Digits 12 with exponent 3 need four whole places: 1200.
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::string InvariantFormat::Integer(int64_t value) {
    // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string InvariantFormat::Integer(uint64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace Utilities
