/*
 * Walks the argument array once from index 1, filling AppHostOptions and passing what it does not
 * recognise to the caller's reader. OptionValues is the shared cursor: the loop takes an option
 * from it, and whichever reader handles that option takes its values from the same position. The
 * first refusal or help request ends the walk with an exit code; otherwise the caller can go on to
 * run the host and print the outcome.
 */
#include "engine/render/AppCommandLine.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace engine {

bool ParseCount(std::string_view text, long& out) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses 12 but leaves the end
    // short and is refused, as are empty and overflowing text; `out` is untouched then.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
    return true;
}

const char* OptionValues::Take() {
    if (m_next >= m_argc) {
        m_problem = "\"" + std::string(m_option) + "\" needs a value";
        return nullptr;
    }
    // Anything counts as a value, even text that looks like an option: "--screenshot --headless"
    // takes "--headless" as the path.
    return m_argv[m_next++];
}

bool OptionValues::TakeCount(long& out) {
    const char* text = Take();
    if (!text) return false;
    if (ParseCount(text, out)) return true;
    m_problem = "\"" + std::string(m_option) + "\" needs a whole number, got \"" + text + "\"";
    return false;
}

namespace {

// Whether the shared option was read; nothing when `option` is not one of them.
std::optional<bool> ReadHostOption(std::string_view option, OptionValues& values, AppHostOptions& options) {
    if (option == "--screenshot") {
        const char* path = values.Take();
        if (path) options.screenshotPath = path;
        return path != nullptr;
    }
    if (option == "--frames") return values.TakeCount(options.frames);
    bool* flag = option == "--headless" ? &options.headless
                 : option == "--hidden" ? &options.window.hidden
                 : option == "--touch"  ? &options.touch
                 : option == "--notch"  ? &options.notch
                                        : nullptr;
    if (!flag) return std::nullopt;
    *flag = true;
    return true;
}

void Print(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

CommandLineResult ParseHostOptions(int argc, char** argv, AppHostOptions& options, std::string_view usage,
                                   const OwnOptionReader& own) {
    OptionValues values(argc, argv);
    while (values.m_next < argc) {
        const std::string_view option = values.m_option = argv[values.m_next++];
        if (option == "--help" || option == "-h") {
            Print(stdout, usage);
            return {false, 0};
        }
        const std::optional<bool> shared = ReadHostOption(option, values, options);
        // A shared option with a bad value yields false, not empty, so it does not reach `own`.
        // Testing `own` first matters because calling an empty std::function throws.
        const bool read = shared ? *shared : own && own(option, values);
        if (!read) {
            const std::string line = values.m_problem.empty()
                                         ? "unknown option \"" + std::string(option) + "\""
                                         : values.m_problem;
            Print(stderr, line + "\n");
            Print(stderr, usage);
            return {false, 2};
        }
    }
    return {};
}

bool RunAndReport(AppHost& host, Runtime& runtime) {
    const bool ok = host.Run(runtime);
    const std::string& screenshot = host.GetOptions().screenshotPath;
    if (!screenshot.empty())
        std::printf("%s: %s\n", ok ? "screenshot written" : "screenshot failed", screenshot.c_str());
    else if (host.IsHeadless())
        std::printf("headless run: %ld frames\n", host.FramesRun());
    return ok;
}

}  // namespace engine
