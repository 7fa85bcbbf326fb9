/*
 * Produces a repeatable number sequence from a seed by subtracting entries of a 55-slot ring. The
 * constructor fills and mixes the ring, then InternalSample replaces one slot per draw. The public
 * methods scale those draws, and the order of calls decides which draw each one gets.
 */
#include "engine/math/SeededRandom.h"

#include <limits>

namespace engine {

namespace {

constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeed = 161803398;

// 32-bit wrap-around arithmetic, which the method's seeding relies on.
int32_t Sub(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, while unsigned subtraction wraps modulo 2^32.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // Negating the smallest int32 would overflow, so it maps to kBig. A seed and its negative give
    // the same sequence.
    const int32_t subtraction =
        seed == std::numeric_limits<int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(kSeed, subtraction);
    m_state[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 visits each slot 1..54 once: 21, 42, 8 and so
        // on. Slot 55 is already set and slot 0 stays unused.
        const int ii = (21 * i) % 55;
        m_state[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(kBig));
        mj = m_state[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Mixes in place, so later slots read values already changed in this pass.
            m_state[i] = Sub(m_state[i], m_state[1 + (i + 30) % 55]);
            if (m_state[i] < 0) {
                m_state[i] =
                    static_cast<int32_t>(static_cast<uint32_t>(m_state[i]) + static_cast<uint32_t>(kBig));
            }
        }
    }
    m_next = 0;
    m_nextP = 21;
}

int32_t SeededRandom::InternalSample() {
    int next = m_next + 1;
    if (next >= 56) next = 1;
    int nextP = m_nextP + 1;
    if (nextP >= 56) nextP = 1;
    int32_t value = Sub(m_state[next], m_state[nextP]);
    // Keeps the result below kBig, so that Sample stays below 1.
    if (value == kBig) --value;
    if (value < 0) value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(kBig));
    m_state[next] = value;
    m_next = next;
    m_nextP = nextP;
    return value;
}

double SeededRandom::Sample() {
    return InternalSample() * (1.0 / kBig);
}

double SeededRandom::SampleForLargeRange() {
    // Two draws cover a span wider than one sample's 31 bits.
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += kBig - 1;
    // The shifted value runs from 0 to 2 * kBig - 2, so the quotient stays below 1.
    d /= 2.0 * kBig - 1;
    return d;
}

int32_t SeededRandom::Next() {
    return InternalSample();
}

int32_t SeededRandom::Next(int32_t max) {
    if (max <= 0) return 0;
    return static_cast<int32_t>(Sample() * max);
}

int32_t SeededRandom::Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    const int64_t range = static_cast<int64_t>(max) - min;
    // A span above kBig takes the other branch and uses two draws instead of one, which shifts the
    // rest of the sequence.
    if (range <= kBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + min;
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                                min);
}

double SeededRandom::NextDouble() {
    return Sample();
}

}  // namespace engine
