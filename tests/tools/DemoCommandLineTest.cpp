// The demos' command lines: help, refused options, and a headless run through the app host.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Starts the demo executables as child processes and judges them only by exit code and printed
// text. RunCommand collects both into a RunResult, and the tests compare the code and search the
// text for phrases. Nothing is shared between tests, since each command is a fresh process. The
// exit code starts at -1, which no test expects, so a command that could not be started fails its
// check.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Appending 2>&1 merges the error stream into the pipe, so a usage text is found whichever stream
// the demo writes it to.
RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code is extracted from it. A
    // demo killed by a signal has no exit code and yields -1, which fails checks for 0 and for 2
    // alike.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(DemoCommandLine, HelpIsAnsweredAndUnknownOptionsAreRefusedWithTheUsage) {
    for (const std::string demo :
         {UI_DEMO_EXECUTABLE, RENDER_DEMO_EXECUTABLE, ADS_DEMO_EXECUTABLE, CONSOLE_DEMO_EXECUTABLE}) {
        const RunResult help = RunCommand(demo + " --help");
        EXPECT_EQ(help.exitCode, 0) << demo << ": " << help.output;
        EXPECT_NE(help.output.find("usage:"), std::string::npos) << help.output;
        EXPECT_NE(help.output.find("--notch"), std::string::npos) << help.output;
        // An unknown option, an option without its value, and a value that is not a number. The
        // shell splits "--frames x" into two arguments.
        for (const char* bad : {"--bogus", "--frames", "--frames x"}) {
            const RunResult r = RunCommand(demo + " " + bad);
            EXPECT_EQ(r.exitCode, 2) << demo << " " << bad << ": " << r.output;
            EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
        }
    }
}

TEST(DemoCommandLine, TheUiDemoRunsHeadlessThroughTheAppHostWithTouchAndNotch) {
    const RunResult r =
        RunCommand(std::string(UI_DEMO_EXECUTABLE) + " --headless --frames 5 --touch --notch");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("headless run: 5 frames"), std::string::npos) << r.output;
}

// With the development placeholders on, the controller shows its banner after start-up.
TEST(DemoCommandLine, TheAdsDemoShowsThePlaceholderBannerHeadless) {
    const RunResult r = RunCommand(std::string(ADS_DEMO_EXECUTABLE) + " --headless --frames 60 --notch");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[VuroManager.Advertisement] [Banner] Show"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("headless run: 60 frames"), std::string::npos) << r.output;
}

// The console is made from its template files and opens on every tab without a complaint.
TEST(DemoCommandLine, TheConsoleDemoOpensEachTabHeadless) {
    for (const char* tab : {"inspector", "logs", "infos"}) {
        const RunResult r =
            RunCommand(std::string(CONSOLE_DEMO_EXECUTABLE) + " --headless --frames 6 --notch --tab " + tab);
        EXPECT_EQ(r.exitCode, 0) << tab << ": " << r.output;
        // The comparison is with EQ here, so these two phrases must be absent from the output.
        EXPECT_EQ(r.output.find("[Pyxal]"), std::string::npos) << tab << ": " << r.output;
        EXPECT_EQ(r.output.find("Something went wrong"), std::string::npos) << tab << ": " << r.output;
        EXPECT_NE(r.output.find("List<int> isn't supported (yet) in the Pyxal inspector."), std::string::npos)
            << r.output;
    }
    // The tab name is checked before the demo creates its host, so this ends with code 2 without
    // needing --headless.
    EXPECT_EQ(RunCommand(std::string(CONSOLE_DEMO_EXECUTABLE) + " --tab nowhere").exitCode, 2);
}

}  // namespace
