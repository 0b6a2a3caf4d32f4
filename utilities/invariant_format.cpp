/*
 * Turns numbers into text that is the same under any locale. The floating-point path lets snprintf
 * do the rounding, takes the bare digits and the decimal exponent from its output, and lays them
 * out again as plain or exponent notation. Integers go straight through to_chars, which also
 * writes the exponent's digits.
 */
#include "utilities/invariant_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Utilities {
namespace {

// Keeps at least one digit. Zeros lost from a whole number are put back by the padding in General.
void DropTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string InvariantFormat::General(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Round once to the wanted digits in exponent form; the exponent then already accounts for
    // a carry (9.9999995 -> 1.000000e+01).
    // snprintf rather than the floating-point std::to_chars, which the web build's libc++ lacks;
    // only the digits are kept, so the locale's decimal mark never shows.
    char buffer[64];
    // The precision counts digits after the mark, and one stands before it, hence the minus 1.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
    const std::string_view text(buffer,
                                static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    DropTrailingZeros(digits);
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus is skipped.
    const std::string_view exponentText = text.substr(e + 1 + (text[e + 1] == '+' ? 1 : 0));
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    // With 7 digits, 15000000 has digits "15" and exponent 7, which gives "1.5E+07"; 1500000 has
    // exponent 6 and stays plain.
    if (exponent < -4 || exponent >= significantDigits) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out.append(".").append(digits, 1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += Integer(static_cast<int64_t>(magnitude));
    } else if (exponent < 0) {
        // 0.00123 has exponent -3, so two zeros go between the mark and "123".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        // Digits before the mark: 1500 has "15" and whole 4, so two zeros are added; 12.5 has
        // "125" and whole 2, so the mark splits it.
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::string InvariantFormat::Integer(int64_t value) {
    char buffer[24];
    // to_chars writes no terminator; its ptr marks the end of the text.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string InvariantFormat::Integer(uint64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace Utilities
