/*
 * Feeds made-up command lines to the host's option parser and checks the options it fills, the
 * exit code, and which stream the text goes to. One helper builds the argument array and catches
 * both streams, so each test only states arguments and outcome. Shared options are handled by the
 * parser itself; others are passed to a reader supplied by the program, which may take values of
 * its own. The last test goes a step further and runs a host without a window to check the
 * one-line report.
 */
#include "engine/render/AppCommandLine.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Everything one parse produces, returned together so a test can compare the outcome with the text
// that was printed.
struct Parsed {
    CommandLineResult result;
    AppHostOptions options;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> args, const OwnOptionReader& own = {}) {
    // The program name goes in first because parsing starts after `argv[0]`. It must be inserted
    // before the pointers below are taken, since the insertion may move the strings.
    args.insert(args.begin(), "demo");
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which lives until the function returns; the
    // parser can therefore use them freely during the call.
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.result = ParseHostOptions(static_cast<int>(argv.size()), argv.data(), p.options, "usage: demo\n", own);
    p.err = testing::internal::GetCapturedStderr();
    p.out = testing::internal::GetCapturedStdout();
    return p;
}

TEST(AppCommandLineTest, TheSharedOptionsFillTheHostOptions) {
    const Parsed p =
        Parse({"--headless", "--frames", "12", "--screenshot", "shot.png", "--hidden", "--touch", "--notch"});
    EXPECT_TRUE(p.result.run);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 12);
    EXPECT_EQ(p.options.screenshotPath, "shot.png");
    EXPECT_TRUE(p.options.window.hidden);
    EXPECT_TRUE(p.options.touch);
    EXPECT_TRUE(p.options.notch);
    EXPECT_TRUE(p.out.empty() && p.err.empty()) << p.out << p.err;

    const Parsed none = Parse({});
    EXPECT_TRUE(none.result.run);
    // With no `--frames` the count stays at -1, which the refusal test also uses to show that
    // nothing was stored.
    EXPECT_EQ(none.options.frames, -1);
}

TEST(AppCommandLineTest, HelpAndRefusalsEndWithTheUsageAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;  // on stderr, before the usage
    };
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"--headless", "-h", "--bogus"}, 0, ""},
        {{"--bogus"}, 2, "unknown option \"--bogus\""},
        {{"--frames"}, 2, "\"--frames\" needs a value"},
        {{"--screenshot"}, 2, "\"--screenshot\" needs a value"},
        {{"--frames", "x"}, 2, "\"--frames\" needs a whole number, got \"x\""},
        {{"--frames", "-3"}, 2, "got \"-3\""},
        {{"--frames", "5x"}, 2, "got \"5x\""},
        {{"--frames", ""}, 2, "got \"\""},
    };
    // The row with `-h` before `--bogus` exits with 0: help ends the parse at once, and the
    // unknown option behind it is not reported.
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // Help was asked for, so its usage goes to stdout; after a refusal the usage goes to
        // stderr with the reason.
        const std::string& usageOn = c.exitCode == 0 ? p.out : p.err;
        EXPECT_FALSE(p.result.run) << c.args[0];
        EXPECT_EQ(p.result.exitCode, c.exitCode) << c.args[0];
        EXPECT_NE(usageOn.find("usage: demo"), std::string::npos) << c.args[0] << ": " << usageOn;
        // For the help rows `says` is empty, and searching for an empty string succeeds at
        // position 0, so this line checks only the refusals.
        EXPECT_NE(p.err.find(c.says), std::string::npos) << c.args[0] << ": " << p.err;
        EXPECT_EQ(p.options.frames, -1) << "a bad count is not half-taken";
    }
}

TEST(AppCommandLineTest, TheProgramReadsItsOwnOptionsAndTheirValues) {
    std::vector<std::string> seen;
    long figures = 0;
    std::string look;
    // Returns true when the option was recognised and its value, if it needs one, was good. False
    // covers two cases that the parser tells apart: an option nobody knows, and one whose value
    // was missing or malformed, as the messages checked below show.
    const OwnOptionReader own = [&](std::string_view option, OptionValues& values) {
        seen.emplace_back(option);
        if (option == "--figures") return values.TakeCount(figures);
        if (option == "--look") {
            const char* value = values.Take();
            if (value) look = value;
            return value != nullptr;
        }
        return option == "--flag";
    };
    const Parsed p = Parse({"--figures", "3", "--headless", "--look", "pop", "--flag", "--frames", "2"}, own);
    EXPECT_TRUE(p.result.run) << p.err;
    EXPECT_EQ(figures, 3);
    EXPECT_EQ(look, "pop");
    EXPECT_EQ(p.options.frames, 2);
    // The program's reader sees only what the shared options do not claim. `--headless` and
    // `--frames` are missing here, and so are "3" and "pop", which were taken as values.
    EXPECT_EQ(seen, (std::vector<std::string>{"--figures", "--look", "--flag"}));

    EXPECT_NE(Parse({"--look"}, own).err.find("\"--look\" needs a value"), std::string::npos);
    EXPECT_NE(Parse({"--figures", "many"}, own).err.find("\"--figures\" needs a whole number"),
              std::string::npos);
    const Parsed unknown = Parse({"--flag", "--other"}, own);
    EXPECT_EQ(unknown.result.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown option \"--other\""), std::string::npos) << unknown.err;
}

TEST(AppCommandLineTest, TheRunSaysHowItWent) {
    AppHostOptions options;
    options.headless = true;
    options.frames = 3;
    // Makes a new host and runtime for each call, and starts the capture after both exist, so the
    // returned text is what `RunAndReport` printed.
    const auto run = [](const AppHostOptions& o, bool& ok) {
        AppHost host(o);
        auto runtime = host.MakeRuntime();
        testing::internal::CaptureStdout();
        ok = RunAndReport(host, *runtime);
        return testing::internal::GetCapturedStdout();
    };
    bool ok = false;
    EXPECT_EQ(run(options, ok), "headless run: 3 frames\n");
    EXPECT_TRUE(ok);

    // Headless, the screenshot cannot be taken: the failure is said, not the frames.
    options.screenshotPath = Paths::Join(TEST_BINARY_DIR, "report.png");
    LogCapture quiet;
    EXPECT_EQ(run(options, ok), "screenshot failed: " + options.screenshotPath + "\n");
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace engine
