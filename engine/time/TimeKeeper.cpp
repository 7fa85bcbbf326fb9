#include "engine/time/TimeKeeper.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimeKeeper::BeginFrame(double realDelta) {
    if (!(realDelta > 0.0) || !std::isfinite(realDelta)) realDelta = 0.0;
    ++m_frameCount;
    m_realTime += realDelta;
    m_unscaledDeltaTime = static_cast<float>(realDelta);
    const double clamped = std::min(realDelta, static_cast<double>(m_maximumDeltaTime));
    const double scaled = clamped * m_timeScale;
    m_fixedStepsThisFrame = 0;
    m_deltaTime = static_cast<float>(scaled);
    m_gameTime += scaled;
    m_accumulator += scaled;
}

bool TimeKeeper::BeginFixedStep() {
    // A small tolerance so that 0.02 s frames of float-rounded deltas step once per frame.
    const double step = m_fixedDeltaTime;
    if (m_accumulator + 1e-7 < step) return false;
    if (m_fixedStepsThisFrame >= kMaximumFixedStepsPerFrame) {
        // What the bound leaves is dropped, not carried into a burst next frame; the fixed
        // clock then trails the game clock by that much.
        m_accumulator = 0.0;
        return false;
    }
    ++m_fixedStepsThisFrame;
    m_accumulator = std::max(0.0, m_accumulator - step);
    m_fixedTime += step;
    m_inFixedStep = true;
    return true;
}

void TimeKeeper::SetTimeScale(float scale) {
    m_timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void TimeKeeper::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0001f) m_fixedDeltaTime = seconds;
}

void TimeKeeper::SetMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) m_maximumDeltaTime = seconds;
}

}  // namespace engine
