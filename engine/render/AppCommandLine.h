#pragma once
// The command line of a program on AppHost: the options every such program shares
// (--help, --screenshot PATH, --frames N, --headless, --hidden, --touch, --notch) fill
// AppHostOptions; anything else goes to the program's own reader.
//
//   engine::AppHostOptions options;
//   bool extra = false;
//   const auto line = engine::ParseHostOptions(argc, argv, options, kUsage,
//       [&](std::string_view option, engine::OptionValues& values) {
//           if (option == "--extra") return extra = true;
//           return false;                    // not ours: refused with the usage
//       });
//   if (!line.run) return line.exitCode;
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/AppHost.h"

namespace engine {

class Runtime;

// A whole number of at least 0, nothing before or after it.
bool ParseCount(std::string_view text, long& out);

class OptionValues;

// True when `option` is the program's own (its values taken from `values`); false refuses it.
using OwnOptionReader = std::function<bool(std::string_view option, OptionValues& values)>;

struct CommandLineResult {
    bool run = true;   // false: the program ends at once with exitCode
    int exitCode = 0;  // 0 after --help, 2 after a refused option
};

// Reads argv into `options` and hands unknown options to `own`. --help (-h) prints `usage` to
// stdout; an unknown option, or a missing or bad value, prints one line saying which, then the
// usage, to stderr. The options read before --help or a refusal are kept.
CommandLineResult ParseHostOptions(int argc, char** argv, AppHostOptions& options, std::string_view usage,
                                   const OwnOptionReader& own = {});

// The arguments after the option being read; an option takes its values from here.
class OptionValues {
public:
    // The next argument, taken; nullptr when the line ends here.
    const char* Take();
    // The next argument as a count, taken; false when it is missing or not a count.
    bool TakeCount(long& out);

private:
    friend CommandLineResult ParseHostOptions(int, char**, AppHostOptions&, std::string_view,
                                              const OwnOptionReader&);
    OptionValues(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    int m_argc;
    char** m_argv;
    int m_next = 1;
    std::string_view m_option;
    std::string m_problem;  // why the option was refused; empty when it was merely unknown
};

// Runs the host's frames and answers the command line on stdout: "screenshot written: PATH" or
// "screenshot failed: PATH" when a screenshot was asked for, else "headless run: N frames" when
// there was no window. False when the screenshot was not written.
bool RunAndReport(AppHost& host, Runtime& runtime);

}  // namespace engine
