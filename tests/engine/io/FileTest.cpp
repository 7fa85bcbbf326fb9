/*
 * Checks that WriteFileAtomic replaces a file entirely or not at all, even when the writing
 * process is killed. The simpler tests cover round trips and failure results. The crash tests fork
 * a child that writes to the same path, kill it with SIGKILL, and then read the file from the
 * parent, where either the old or the new content must be whole. A later successful write is also
 * expected to remove temporary files left by dead writers.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ScratchFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {

using AtomicFile = ScratchFolder;

TEST_F(AtomicFile, WritesReplacesAndReadsBack) {
    const std::string path = In("data.bin");
    EXPECT_FALSE(ReadTextFile(path).has_value());
    // The explicit length of 13 keeps the bytes after the embedded NUL; without it the string
    // would stop after the 5 bytes of "line\n".
    const std::string bytes("line\n\0binary\xff", 13);
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(ReadTextFile(path), bytes);
    const WriteResult second = WriteFileAtomic(path, "shorter");
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.error.empty());
    EXPECT_EQ(ReadTextFile(path), "shorter");
    ASSERT_TRUE(WriteFileAtomic(path, ""));
    EXPECT_EQ(ReadTextFile(path), "");
    // No temporary file stays behind.
    EXPECT_EQ(Paths::ListFiles(Dir()), std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFile, FailuresComeBackAsResults) {
    // Missing parent folders are not created; the write fails and the error text includes the
    // path.
    const WriteResult noFolder = WriteFileAtomic(In("missing/x.txt"), "x");
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.error.find("missing"), std::string::npos) << noFolder.error;
    EXPECT_FALSE(WriteFileAtomic("", "x"));
    ASSERT_TRUE(Paths::CreateDirectories(In("folder")));
    // A folder at the target path must neither be replaced nor read as a file.
    EXPECT_FALSE(WriteFileAtomic(In("folder"), "x"));
    EXPECT_TRUE(Paths::IsDirectory(In("folder")));
    EXPECT_FALSE(ReadTextFile(In("folder")).has_value());
}

// Runs body in a child process and returns how it ended.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Uses _exit rather than exit so the child does not run the exit handlers or flush the
        // stdio buffers it copied from the test process.
        _exit(0);
    }
    int status = 0;
    // The raw wait status is returned; callers decode it with macros such as WIFSIGNALED.
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(AtomicFile, CrashBeforeTheRenameKeepsTheOldFile) {
    const std::string path = In("save.json");
    ASSERT_TRUE(WriteFileAtomic(path, "{\"old\":true}"));
    const int status = InChild([&] {
        // Set inside the child, so the hook changes only that process's copy of memory and the
        // parent's later writes run without it.
        test_hooks::SetWriteFileAtomicHook([](const std::string&) { kill(getpid(), SIGKILL); });
        WriteFileAtomic(path, "{\"new\":true}");
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadTextFile(path), "{\"old\":true}");
    EXPECT_EQ(Paths::ListFiles(Dir()).size(), 2u);  // the dead writer's temporary file
    // The next save after the crash works and clears the dead writer's leftovers.
    ASSERT_TRUE(WriteFileAtomic(path, "{\"new\":true}"));
    EXPECT_EQ(ReadTextFile(path), "{\"new\":true}");
    EXPECT_EQ(Paths::ListFiles(Dir()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFile, KilledAtRandomMomentsLeavesOldOrNewContent) {
    const std::string path = In("save.json");
    // Different letters and different sizes, 65536 and 98304 bytes, make any mixed or cut-off
    // content unequal to both.
    const std::string a(64 * 1024, 'a');
    const std::string b(96 * 1024, 'b');
    ASSERT_TRUE(WriteFileAtomic(path, a));
    // The fixed seed repeats the same delays on each run, though scheduling still shifts where the
    // kill lands.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int round = 0; round < 15; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // This loop has no normal end: the child leaves through SIGKILL or _exit and never
            // runs the parent's code below.
            for (int i = 0;; ++i) {
                WriteFileAtomic(path, i % 2 == 0 ? b : a);
                // Tell the parent once the loop runs, so the kill lands mid-loop.
                if (i == 0 && write(ready[1], "x", 1) != 1) _exit(1);
            }
        }
        // With the parent's write end closed, read returns 0 if the child dies early, so the
        // assertion fails instead of blocking forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Reaping the child first guarantees that it is gone before the file is read.
        waitpid(pid, &status, 0);
        const auto content = ReadTextFile(path);
        ASSERT_TRUE(content.has_value());
        ASSERT_TRUE(*content == a || *content == b) << "torn file of " << content->size() << " bytes";
    }
    // Any of the 15 kills may have left a temporary file; one completed write must clear them all.
    ASSERT_TRUE(WriteFileAtomic(path, a));
    EXPECT_EQ(Paths::ListFiles(Dir()), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace engine
