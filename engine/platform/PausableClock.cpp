/*
 * Freezes Now() at the moment of pausing and subtracts finished pauses afterwards: paused at 10,
 * resumed at 70, 71 reads 11.
 */
#include "engine/platform/PausableClock.h"

namespace engine {

double PausableClock::Now() const {
    return (m_paused ? m_pausedAt : m_real.Now()) - m_pausedTotal;
}

void PausableClock::Pause() {
    if (m_paused) return;
    m_pausedAt = m_real.Now();
    m_paused = true;
}

void PausableClock::Resume() {
    if (!m_paused) return;
    m_pausedTotal += m_real.Now() - m_pausedAt;
    m_paused = false;
}

}  // namespace engine
