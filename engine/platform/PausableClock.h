#pragma once
// The frame loop's real clock. Time spent in the background is cut out, so a
// runtime resuming after minutes away sees one ordinary frame, not a burst of
// catch-up steps.
#include "engine/time/Clock.h"

namespace engine {

class PausableClock final : public Clock {
public:
    double Now() const override;
    void Pause();
    void Resume();
    bool IsPaused() const { return m_paused; }

private:
    RealClock m_real;
    double m_pausedTotal = 0.0;
    double m_pausedAt = 0.0;
    bool m_paused = false;
};

}  // namespace engine
