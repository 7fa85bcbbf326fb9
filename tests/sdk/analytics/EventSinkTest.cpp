#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "sdk/analytics/EventSink.h"
#include "tests/sdk/analytics/SinkTestSupport.h"

using namespace BrisvaneSDK;

namespace {

EventSinkOptions Options(std::size_t maxFileBytes, std::size_t queueCapacity = 1024) {
    EventSinkOptions o;
    o.maxFileBytes = maxFileBytes;
    o.queueCapacity = queueCapacity;
    return o;
}

std::string Line(int i) {
    return "{\"n\":" + std::to_string(i) + "}";
}

}  // namespace

// A normal exit is the sink's destruction: whatever is still queued reaches the file,
// in order, even through a queue far smaller than the burst.
TEST(EventSink, DestructionWritesEverythingQueuedInOrder) {
    const std::string folder = CaseFolder();
    std::string path;
    {
        EventSink sink(folder, Options(1u << 20, 4));
        path = sink.FilePath();
        for (int i = 0; i < 2000; ++i) sink.Write(Line(i));
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(lines[i], Line(i));
}

TEST(EventSink, FlushMakesQueuedLinesReadableAndAppendsToAnOldFile) {
    const std::string folder = CaseFolder();
    {
        EventSink first(folder);
        first.Write(Line(1));
    }
    EventSink sink(folder);
    sink.Write(Line(2));
    sink.Flush();
    EXPECT_EQ(ReadLines(sink.FilePath()), (std::vector<std::string>{Line(1), Line(2)}));
}

TEST(EventSink, RotatesAtTheSizeLimitKeepingOneOlderFile) {
    const std::string folder = CaseFolder();
    const std::string line(29, 'x');  // 31 bytes with its newline
    EventSink sink(folder, Options(100));
    for (int i = 0; i < 7; ++i) sink.Write(line + std::to_string(i % 10));
    sink.Flush();
    // Three 31-byte lines fit under 100; the fourth starts a new file, the seventh another.
    const auto current = ReadLines(sink.FilePath());
    const auto older = ReadLines(sink.RotatedPath());
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older.front(), line + "3");
    EXPECT_EQ(current.front(), line + "6");
}

TEST(EventSink, LineLongerThanTheLimitStillGoesIntoAFileOfItsOwn) {
    const std::string folder = CaseFolder();
    EventSink sink(folder, Options(10));
    sink.Write("short");
    sink.Write(std::string(50, 'y'));
    sink.Flush();
    EXPECT_EQ(ReadLines(sink.FilePath()), std::vector<std::string>{std::string(50, 'y')});
    EXPECT_EQ(ReadLines(sink.RotatedPath()), std::vector<std::string>{"short"});
}

TEST(EventSink, UnwritableFolderCountsLostLinesAndLogsOnce) {
    // A plain file where the folder should be: nothing can be created below it.
    const std::string blocker = CaseFolder();
    ASSERT_TRUE(engine::Paths::CreateDirectories(engine::DataFolder::Path()));
    { std::ofstream(blocker) << "file"; }
    engine::LogCapture capture;
    {
        EventSink sink(engine::Paths::Join(blocker, "inside"));
        sink.Write(Line(1));
        sink.Write(Line(2));
        sink.Flush();
        EXPECT_EQ(sink.FailedLines(), 2u);
    }
    engine::LogStream::DispatchPending();
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 1u);
}
