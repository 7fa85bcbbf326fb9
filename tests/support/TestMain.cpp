// main() of every test executable. CTest runs the cases of one executable as separate
// processes in parallel, so each process gets a data folder of its own below the one
// CTest set; cases never see each other's save files or device identifiers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    const char* base = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path().string();
    const pid_t self = getpid();
    const std::filesystem::path folder = root / ("run-" + std::to_string(self));
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    // Forked children that return here must not remove the parent's folder.
    if (getpid() == self) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return result;
}
