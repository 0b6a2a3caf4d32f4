#include "engine/decimal_to_double.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Enough significant digits to place a number against every point halfway between two doubles
// (those have at most 767); of the digits after these only "some were not zero" counts.
constexpr size_t kMostDigits = 800;

// Up to 10^22 a power of ten is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A whole number of any size, in 32-bit limbs, the lowest first; zero has none.
class BigNumber {
public:
    explicit BigNumber(uint32_t value) {
        if (value != 0) limbs.push_back(value);
    }

    void MultiplyAdd(uint32_t factor, uint32_t add) {
        uint64_t carry = add;
        for (uint32_t& limb : limbs) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<uint32_t>(carry));
    }

    void MultiplyByPowerOfTen(int64_t exponent) {
        for (; exponent >= 9; exponent -= 9) MultiplyAdd(1000000000, 0);
        uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 10;
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int32_t bits) {
        const int32_t part = bits % 32;
        if (part != 0) {
            uint32_t carry = 0;
            for (uint32_t& limb : limbs) {
                const uint32_t out = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = out;
            }
            if (carry != 0) limbs.push_back(carry);
        }
        if (!limbs.empty()) limbs.insert(limbs.begin(), static_cast<size_t>(bits / 32), 0);
    }

    void ShiftRightOne() {
        for (size_t k = 0; k < limbs.size(); ++k) {
            limbs[k] = (limbs[k] >> 1) | (k + 1 < limbs.size() ? limbs[k + 1] << 31 : 0);
        }
        Trim();
    }

    // Takes away a number no larger than this one.
    void Subtract(const BigNumber& other) {
        uint64_t borrow = 0;
        for (size_t k = 0; k < limbs.size(); ++k) {
            const uint64_t take = (k < other.limbs.size() ? other.limbs[k] : 0) + borrow;
            borrow = limbs[k] < take ? 1 : 0;
            limbs[k] = static_cast<uint32_t>(limbs[k] - take);
        }
        Trim();
    }

    bool LessThan(const BigNumber& other) const {
        if (limbs.size() != other.limbs.size()) return limbs.size() < other.limbs.size();
        for (size_t k = limbs.size(); k-- > 0;) {
            if (limbs[k] != other.limbs[k]) return limbs[k] < other.limbs[k];
        }
        return false;
    }

    int32_t BitLength() const {
        return limbs.empty() ? 0 : static_cast<int32_t>(32 * (limbs.size() - 1) + std::bit_width(limbs.back()));
    }

    bool IsZero() const { return limbs.empty(); }

private:
    void Trim() {
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    }

    std::vector<uint32_t> limbs;
};

// digits × 10^exponent, rounded to the nearest double, ties to even. The digits (no leading zero)
// have a value within a double's range, give or take what rounds to zero or infinity.
double Nearest(const std::string& digits, int64_t exponent) {
    BigNumber numerator(0);
    for (size_t at = 0; at < digits.size(); at += 9) {
        uint32_t chunk = 0;
        uint32_t scale = 1;
        for (size_t k = at; k < at + 9 && k < digits.size(); ++k) {
            chunk = chunk * 10 + static_cast<uint32_t>(digits[k] - '0');
            scale *= 10;
        }
        numerator.MultiplyAdd(scale, chunk);
    }
    BigNumber denominator(1);
    if (exponent > 0) {
        numerator.MultiplyByPowerOfTen(exponent);
    } else {
        denominator.MultiplyByPowerOfTen(-exponent);
    }
    // Scaled by 2^shift, the quotient has 55 or 56 bits: two or more beyond a double's 53.
    const int32_t shift = 55 - (numerator.BitLength() - denominator.BitLength());
    if (shift > 0) {
        numerator.ShiftLeft(shift);
    } else {
        denominator.ShiftLeft(-shift);
    }
    // Long division, a bit of the quotient at a time.
    constexpr int32_t kTopBit = 55;
    denominator.ShiftLeft(kTopBit);
    uint64_t quotient = 0;
    for (int32_t bit = kTopBit; bit >= 0; --bit) {
        if (!numerator.LessThan(denominator)) {
            numerator.Subtract(denominator);
            quotient |= uint64_t{1} << bit;
        }
        denominator.ShiftRightOne();
    }
    const bool restNotZero = !numerator.IsZero();

    // The value is (quotient + a rest below one) × 2^-shift. A double keeps its top 53 bits, or
    // fewer where it goes below the normal range, down to the bit worth 2^-1074.
    const int32_t bits = std::bit_width(quotient);
    const int32_t lastBitWorth = std::max(bits - 53 - shift, -1074);
    const int32_t dropped = lastBitWorth + shift;
    if (dropped > bits) return 0.0;  // below half the smallest double
    uint64_t kept = quotient >> dropped;
    const uint64_t below = quotient & ((uint64_t{1} << dropped) - 1);
    const uint64_t half = uint64_t{1} << (dropped - 1);
    if (below > half || (below == half && (restNotZero || (kept & 1) != 0))) ++kept;
    // Exact: kept has at most 53 bits (2^53 after rounding up), and a carry past the largest double
    // is infinity, as rounding says.
    return std::ldexp(static_cast<double>(kept), lastBitWorth);
}

}  // namespace

double DecimalToDouble(std::string_view number) {
    size_t i = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) ++i;

    std::string digits;    // the significant ones, from the first that is not zero
    int64_t exponent = 0;  // the number is digits × 10^exponent
    bool droppedNotZero = false;
    bool afterPoint = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) --exponent;
        if (digits.empty() && c == '0') continue;
        if (digits.size() < kMostDigits) {
            digits += c;
        } else {
            ++exponent;
            droppedNotZero = droppedNotZero || c != '0';
        }
    }
    if (i < number.size()) {
        ++i;  // the e
        const bool negativeExponent = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        // Past a million the exponent's size no longer matters: the number is zero or infinite.
        int64_t written = 0;
        for (; i < number.size(); ++i) written = std::min<int64_t>(written * 10 + (number[i] - '0'), 1000000);
        exponent += negativeExponent ? -written : written;
    }

    double magnitude = 0.0;
    if (droppedNotZero) {
        // Something beyond the kept digits: a 1 after them falls on the same side of every halfway point.
        digits += '1';
        --exponent;
    } else {
        const size_t last = digits.find_last_not_of('0');
        exponent += static_cast<int64_t>(digits.size() - (last == std::string::npos ? 0 : last + 1));
        digits.resize(last == std::string::npos ? 0 : last + 1);
    }
    // The number lies in [10^(top - 1), 10^top): above 10^309 it is past the largest double, below
    // 10^-325 short of half the smallest.
    const int64_t top = static_cast<int64_t>(digits.size()) + exponent;
    if (digits.empty() || top < -324) {
        magnitude = 0.0;
    } else if (top > 310) {
        magnitude = HUGE_VAL;
    } else if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        // Both the digits (below 2^53) and the power of ten are doubles exactly, so one rounded
        // multiplication or division gives the nearest double.
        double whole = 0.0;
        for (const char c : digits) whole = whole * 10.0 + (c - '0');
        magnitude = exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
    } else {
        magnitude = Nearest(digits, exponent);
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace Engine
