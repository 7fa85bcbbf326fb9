#pragma once

#include <cstdint>

namespace engine {

// The clocks of one running game: scaled game time, real time, the frame's deltas and the
// fixed-step accumulator. The runtime owns one and feeds it each frame's real delta;
// `Time` reads the current one.
class TimeKeeper {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    // Catch-up bound: a frame never runs more fixed steps than this, whatever the time scale.
    static constexpr int kMaximumFixedStepsPerFrame = 5;

    // Starts a frame that lasted `realDelta` seconds of real time and counts it. The game delta
    // is the real delta clamped to the largest frame delta, times the time scale.
    void BeginFrame(double realDelta);

    // True while one more fixed step fits into the accumulated game time and the frame has run
    // fewer than kMaximumFixedStepsPerFrame; consumes it. At the bound the accumulated rest is
    // dropped. Between calls the fixed step's delta is what DeltaTime() reports.
    bool BeginFixedStep();
    void EndFixedStep() { m_inFixedStep = false; }
    bool InFixedStep() const { return m_inFixedStep; }

    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double GameTime() const { return m_inFixedStep ? m_fixedTime : m_gameTime; }
    double RealTime() const { return m_realTime; }
    double FixedTime() const { return m_fixedTime; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);
    std::int64_t FrameCount() const { return m_frameCount; }

private:
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    double m_fixedTime = 0.0;
    double m_accumulator = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = kDefaultFixedDeltaTime;
    float m_maximumDeltaTime = kDefaultMaximumDeltaTime;
    std::int64_t m_frameCount = 0;
    int m_fixedStepsThisFrame = 0;
    bool m_inFixedStep = false;
};

}  // namespace engine
