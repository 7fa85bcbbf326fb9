/*
 * Measures elapsed seconds on the steady clock, which system time changes do not move.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

namespace {
long long SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : m_startNanoseconds(SteadyNanoseconds()) {}

double RealClock::Now() const {
    // Subtracting as integers first keeps the nanoseconds exact until the conversion.
    return static_cast<double>(SteadyNanoseconds() - m_startNanoseconds) * 1e-9;
}

}  // namespace engine
