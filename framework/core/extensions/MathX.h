#pragma once
// Integer and float arithmetic helpers.
#include <utility>

namespace BrisvaneTools::Core::Extensions::MathX {

template <class T>
constexpr bool Inside(const T& value, const T& min, const T& max) {
    return min <= value && value <= max;
}

// Quotient truncated toward zero; r gets the remainder with the sign of p.
// A divisor of 0 gives quotient 0 and r = p instead of trapping.
int EuclidianDivision(int p, int d, int& r);

// Greatest common divisor by repeated remainders; signs are ignored and
// PGCD(0, b) is |b|.
int PGCD(int A, int B);

// Position of value between iMin and iMax, clamped to 0..1, applied between
// fMin and fMax.
float Remap(float value, float iMin, float iMax, float fMin, float fMax);

// (p, i): p the greatest power of two not above value, i its bit position from 1;
// (0, 0) for values below 1.
std::pair<int, int> GreaterPowerOfTwoAndIndex(int value);

}  // namespace BrisvaneTools::Core::Extensions::MathX
