#pragma once
// Preset vibration patterns. Played through SDL's haptic rumble when a device
// exists; always recorded, so tests can see which preset played.
#include <vector>

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class Haptics {
public:
    static void Play(HapticPreset preset);
    static const char* Name(HapticPreset preset);

    // Muting stops the device but keeps the record.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static const std::vector<HapticPreset>& Played();
    static void ClearRecord();
    // Closes the device (at shut-down).
    static void Shutdown();
};

}  // namespace engine
