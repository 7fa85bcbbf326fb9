#pragma once

namespace engine {

// Source of real time in seconds. The app runs on the real clock; tests drive a manual one
// so every frame has a known length.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Monotonic wall clock, counted from construction.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;

private:
    long long m_startNanoseconds;
};

// Time moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : m_now(start) {}
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds > 0.0 ? seconds : 0.0; }
    void Set(double seconds) { m_now = seconds; }

private:
    double m_now;
};

}  // namespace engine
