#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/AppHost.h"

namespace app {

struct AppOptions {
    engine::AppHostOptions host;
    bool version = false;
    bool help = false;
    // Another persistent data folder (saves, analytics) in place of the player's own.
    std::string dataFolder;
    // Fixes every random draw, so a run can be replayed.
    std::optional<std::uint32_t> seed;
    // Levels the bot plays (0: a person plays).
    long autoplayLevels = 0;
};

inline constexpr const char* kUsage =
    "usage: mergekickoff [--headless] [--autoplay N] [--seed S] [--data DIR] [--frames N]\n"
    "                    [--screenshot PATH] [--touch] [--notch] [--version] [--help]\n";

// False after one line on stderr naming the bad option.
bool ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
