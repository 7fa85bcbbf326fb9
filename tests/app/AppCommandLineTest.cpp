/*
 * Starts the built application as a child process and checks its exit code and printed text. Each
 * test hands its arguments to RunApp, which collects the output until the pipe closes and then
 * reads the exit status.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunApp(const std::string& args) {
    RunResult r;
    // Error output joins the pipe, so tests can search messages from both streams.
    std::string cmd = std::string(APP_EXECUTABLE) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int status = pclose(pipe);
    // An abnormal end gives -1, a code no test here expects.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(AppCommandLine, VersionPrintsNameAndVersion) {
    RunResult r = RunApp("--version");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find(PROJECT_VERSION_STRING), std::string::npos) << r.output;
}

TEST(AppCommandLine, HeadlessRunsTheRequestedFramesAndExitsCleanly) {
    RunResult r = RunApp("--headless --frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("30 frames"), std::string::npos) << r.output;
}

TEST(AppCommandLine, BadArgumentsAreRefused) {
    // Covers missing values, non-numbers, trailing characters, out-of-range numbers and an unknown
    // option. Code 2 sets a refused command line apart from a run that failed, which gives 1.
    for (const char* args : {"--frames", "--frames -3", "--frames 12x", "--bogus", "--seed x", "--seed -1",
                             "--autoplay 0", "--autoplay", "--data"}) {
        RunResult r = RunApp(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    }
}

TEST(AppCommandLine, AScreenshotThatCannotBeTakenIsReportedAsAFailure) {
    // Headless runs have no frame buffer to capture.
    RunResult r = RunApp("--headless --frames 3 --screenshot " + std::string(TEST_BINARY_DIR) + "/never.png");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("screenshot failed"), std::string::npos) << r.output;
}
