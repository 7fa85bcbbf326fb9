/*
 * Plays short rumbles for named presets through SDL and keeps a list of the presets asked for.
 * Play records first, then, if haptics are enabled, fetches the device and sends it the preset's
 * strength and length. The device is looked for at the first enabled Play and the outcome, good or
 * bad, is remembered until Shutdown. SDL video therefore has to be running before that first call.
 */
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

struct HapticState {
    std::vector<HapticPreset> played;
    bool enabled = true;
    bool tried = false;
    SDL_Haptic* device = nullptr;
};

HapticState& State() {
    static HapticState state;
    return state;
}

struct Pattern {
    float strength;
    Uint32 milliseconds;
};

// Strength is SDL's rumble scale from 0 to 1. A value outside the enumeration gets the LightImpact
// pattern.
Pattern PatternOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.2f, 10};
        case HapticPreset::Success:
            return {0.5f, 60};
        case HapticPreset::Warning:
            return {0.6f, 80};
        case HapticPreset::Failure:
            return {0.8f, 120};
        case HapticPreset::LightImpact:
            return {0.3f, 20};
        case HapticPreset::MediumImpact:
            return {0.5f, 30};
        case HapticPreset::HeavyImpact:
            return {0.9f, 40};
    }
    return {0.3f, 20};
}

// Opens the first rumble-capable device once; only in windowed runs, so
// headless runs and tests never touch hardware.
SDL_Haptic* Device() {
    HapticState& s = State();
    if (s.tried) return s.device;
    // Set before the checks, so a failure at any of them is not retried on each Play.
    s.tried = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    if (SDL_NumHaptics() <= 0) return nullptr;
    s.device = SDL_HapticOpen(0);
    // A device that opens but cannot rumble is closed again, so a non-null s.device is ready for
    // playing.
    if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
        SDL_HapticClose(s.device);
        s.device = nullptr;
    }
    return s.device;
}

}  // namespace

void Haptics::Play(HapticPreset preset) {
    HapticState& s = State();
    // Recorded before the enabled test, so the list also shows presets that were never felt.
    s.played.push_back(preset);
    if (!s.enabled) return;
    if (SDL_Haptic* device = Device()) {
        const Pattern p = PatternOf(preset);
        SDL_HapticRumblePlay(device, p.strength, p.milliseconds);
    } else {
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "haptic %s (no device)", Name(preset));
    }
}

const char* Haptics::Name(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
    }
    return "Unknown";
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Haptics::Enabled() {
    return State().enabled;
}
// Returns the live list, not a copy: later calls to Play or ClearRecord change what the caller
// sees.
const std::vector<HapticPreset>& Haptics::Played() {
    return State().played;
}
void Haptics::ClearRecord() {
    State().played.clear();
}

void Haptics::Shutdown() {
    HapticState& s = State();
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    // Clearing the flag lets a later Play search for a device again. The enabled setting and the
    // record survive.
    s.tried = false;
}

}  // namespace engine
