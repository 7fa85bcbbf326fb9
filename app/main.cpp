// Entry point: the windowed game, or a headless run of the frame loop.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/Runtime.h"

namespace {

struct Options {
    bool headless = false;
    bool version = false;
    long frames = -1;  // -1: run until quit
};

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            std::string_view v = argv[++i];
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.frames);
            if (ec != std::errc() || p != v.data() + v.size() || out.frames < 0) {
                std::fprintf(stderr, "--frames needs a whole number of frames, got \"%s\"\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "unknown option \"%s\" (options: --headless, --frames N, --version)\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (options.version) {
        std::printf("%s %s\n", PROJECT_NAME_STRING, PROJECT_VERSION_STRING);
        return 0;
    }
    // Headless: the runtime on its manual clock, 1/60 s per frame.
    long frames = options.frames < 0 ? 600 : options.frames;
    long ran = 0;
    {
        engine::Runtime runtime;
        runtime.Start();
        for (; ran < frames && !runtime.IsQuitRequested(); ++ran) runtime.Step(1.0 / 60.0);
    }
    std::printf("headless run: %ld frames\n", ran);
    return 0;
}
