#pragma once
// Deterministic generator for a seed: Knuth's subtractive method with a
// 56-entry state and the seed constant 161803398, in the form common library
// seeded generators use, so a seed gives the same sequence those do.
#include <array>
#include <cstdint>

namespace engine {

class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);

    // 0 .. 2^31 - 2.
    int32_t Next();
    // [0, max); 0 when max <= 0.
    int32_t Next(int32_t max);
    // [min, max); min when max <= min.
    int32_t Next(int32_t min, int32_t max);
    // [0, 1).
    double NextDouble();

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int32_t, 56> m_state{};
    int m_next = 0;
    int m_nextP = 21;
};

}  // namespace engine
