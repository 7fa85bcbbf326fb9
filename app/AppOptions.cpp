/*
 * Walks the arguments once from left to right and writes what it finds into the caller's options.
 * Parsing stops at the first bad argument, with a message on stderr and false as the result.
 * Options read before it stay written, so the caller should not use them after a false.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <string_view>

namespace app {
namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    // from_chars stops at the first character it cannot use, so the end check refuses "12x", which
    // would otherwise pass as 12. Empty text and overflow set ec, and -5 read into a signed type
    // fails the last test.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Called after ++i, and i is captured by reference, so argv[i - 1] is the option and
        // argv[i] its value.
        const auto refuse = [&](const char* what) {
            std::fprintf(stderr, "%s needs %s, got \"%s\"\n", argv[i - 1], what, argv[i]);
            return false;
        };
        if (arg == "--headless") {
            out.host.headless = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--touch") {
            out.host.touch = true;
        } else if (arg == "--notch") {
            out.host.notch = true;
        } else if (arg == "--frames" && hasValue) {
            if (!ParseWhole(argv[++i], out.host.frames)) return refuse("a whole number of frames");
        } else if (arg == "--screenshot" && hasValue) {
            out.host.screenshotPath = argv[++i];
        } else if (arg == "--data" && hasValue) {
            out.dataFolder = argv[++i];
            if (out.dataFolder.empty()) return refuse("a folder");
        } else if (arg == "--seed" && hasValue) {
            std::uint32_t seed = 0;
            if (!ParseWhole(argv[++i], seed)) return refuse("a whole number from 0 to 4294967295");
            out.seed = seed;
        } else if (arg == "--autoplay" && hasValue) {
            if (!ParseWhole(argv[++i], out.autoplayLevels) || out.autoplayLevels < 1)
                return refuse("a number of levels, 1 or more");
        } else {
            std::fprintf(stderr, "unknown or incomplete option \"%s\"\n%s", argv[i], kUsage);
            return false;
        }
    }
    return true;
}

}  // namespace app
