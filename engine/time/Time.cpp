/*
 * Forwards static calls to whichever TimeKeeper is registered, and falls back to fixed values when
 * there is none. Getters can therefore be called before a keeper is set or after it is cleared.
 */
#include "engine/time/Time.h"

#include "engine/time/TimeKeeper.h"

namespace engine {

namespace {
// Not owned: the keeper must stay alive until SetCurrent replaces it or passes null.
TimeKeeper* g_current = nullptr;
}

TimeKeeper* Time::Current() {
    return g_current;
}
void Time::SetCurrent(TimeKeeper* keeper) {
    g_current = keeper;
}

float Time::DeltaTime() {
    return g_current ? g_current->DeltaTime() : 0.0f;
}
float Time::UnscaledDeltaTime() {
    return g_current ? g_current->UnscaledDeltaTime() : 0.0f;
}
double Time::GameTime() {
    return g_current ? g_current->GameTime() : 0.0;
}
double Time::RealTime() {
    return g_current ? g_current->RealTime() : 0.0;
}
float Time::TimeScale() {
    return g_current ? g_current->TimeScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
    // Without a keeper the value is dropped, not stored for a later one.
    if (g_current) g_current->SetTimeScale(scale);
}
float Time::FixedDeltaTime() {
    // Falls back to the default step rather than zero, so callers may divide by it.
    return g_current ? g_current->FixedDeltaTime() : TimeKeeper::kDefaultFixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (g_current) g_current->SetFixedDeltaTime(seconds);
}
float Time::MaximumDeltaTime() {
    return g_current ? g_current->MaximumDeltaTime() : TimeKeeper::kDefaultMaximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (g_current) g_current->SetMaximumDeltaTime(seconds);
}
std::int64_t Time::FrameCount() {
    return g_current ? g_current->FrameCount() : 0;
}
double Time::FixedTime() {
    return g_current ? g_current->FixedTime() : 0.0;
}
bool Time::InFixedStep() {
    return g_current && g_current->InFixedStep();
}

}  // namespace engine
