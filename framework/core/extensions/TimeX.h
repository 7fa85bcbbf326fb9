#pragma once
// Timers against the game's scaled clock.
namespace BrisvaneTools::Core::Extensions::TimeX {

// duration <= now - startTime.
bool IsTimeUp(double startTime, double duration);
// (now - startTime) / duration clamped to 0..1; 1 for a duration of 0 or less.
float TimeProgression(double startTime, double duration);

}  // namespace BrisvaneTools::Core::Extensions::TimeX
