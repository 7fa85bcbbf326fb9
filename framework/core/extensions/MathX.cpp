/*
 * Integer division, common divisor, range mapping and power-of-two search, each a pure calculation
 * without shared state.
 */
#include "framework/core/extensions/MathX.h"

#include <cstdint>
#include <cstdlib>

#include "engine/math/Mathf.h"

namespace BrisvaneTools::Core::Extensions::MathX {

// For p = -7 and d = 3 the quotient is -2 and r is -1, so d * quotient + r always gives p back.
int EuclidianDivision(int p, int d, int& r) {
    if (d == 0) {
        r = p;
        return 0;
    }
    // Widened so that INT_MIN / -1 wraps instead of trapping.
    const std::int64_t q = static_cast<std::int64_t>(p) / d;
    r = static_cast<int>(static_cast<std::int64_t>(p) - static_cast<std::int64_t>(d) * q);
    return static_cast<int>(static_cast<std::uint32_t>(q));
}

int PGCD(int A, int B) {
    // Widened first, because the absolute value of INT_MIN does not fit an int. With 12 and 18 the
    // pair runs (18, 12), (12, 6), (6, 0) and gives 6.
    std::int64_t a = std::llabs(A);
    std::int64_t b = std::llabs(B);
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return static_cast<int>(a);
}

float Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    return engine::Mathf::Lerp(fMin, fMax, engine::Mathf::InverseLerp(iMin, iMax, value));
}

std::pair<int, int> GreaterPowerOfTwoAndIndex(int value) {
    if (value < 1) return {0, 0};
    int index = 0;
    unsigned v = static_cast<unsigned>(value);
    // Counts the halvings down to 1: 20 goes 10, 5, 2, 1, so index is 4 and the result is (16, 5).
    while (v > 1) {
        v >>= 1;
        ++index;
    }
    return {1 << index, index + 1};
}

}  // namespace BrisvaneTools::Core::Extensions::MathX
