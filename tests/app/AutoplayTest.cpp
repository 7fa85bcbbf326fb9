// The game played by its bot, as whole processes: a seeded run is a replay (the same lines
// and the same final save, byte for byte), and a game killed in the middle of a level comes
// back with the level, the coins and the board it had saved.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A data folder of the test's own, empty.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(TEST_BINARY_DIR) / "autoplay-data" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RunGame(const std::string& args) {
    std::string output;
    FILE* pipe = popen((std::string(APP_EXECUTABLE) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    pclose(pipe);
    return output;
}

// The lines that depend on nothing but the seed: the timing summary measures this machine.
std::string ReplayLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("frame time during matches", 0) != 0) kept += line + "\n";
    return kept;
}

int CountLines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(Autoplay, ASeededRunIsAReplayOfItsLinesAndItsSave) {
    std::string outputs[2], saves[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = FreshFolder("replay-" + std::to_string(i));
        outputs[i] = RunGame("--autoplay 10 --seed 1 --headless --data " + data.string());
        saves[i] = ReadAll(data / "mySave.save");
    }
    EXPECT_EQ(CountLines(outputs[0], "level "), 10) << outputs[0];
    EXPECT_EQ(CountLines(outputs[0], "frame time during matches: median "), 1) << outputs[0];
    EXPECT_EQ(ReplayLines(outputs[0]), ReplayLines(outputs[1]));
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

TEST(Autoplay, AGameKilledMidLevelResumesFromItsLastSave) {
    const fs::path data = FreshFolder("killed");
    const fs::path save = data / "mySave.save";
    const std::string dataArg = data.string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(APP_EXECUTABLE, APP_EXECUTABLE, "--autoplay", "8", "--seed", "4", "--headless", "--data",
              dataArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once a level beyond the first is under way, the game dies without any warning.
    nlohmann::json last;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto record = nlohmann::json::parse(ReadAll(save), nullptr, false);
        if (!record.is_discarded() && record.value("CurrentLevel", 0) >= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it could be killed";

    last = nlohmann::json::parse(ReadAll(save), nullptr, false);
    ASSERT_FALSE(last.is_discarded()) << "the save was torn: " << ReadAll(save);
    const std::string output = RunGame("--headless --frames 120 --data " + dataArg);
    const std::string expected = "session: level " + std::to_string(last["CurrentLevel"].get<int>() + 1) +
                                 ", coins " + std::to_string(last["Currency"].get<int>()) + ", board \"" +
                                 last["MergerSaveData"].get<std::string>() + "\"";
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
}

}  // namespace
