#pragma once
// The local analytics sink: lines appended to a file by a background writer, so
// the frame never waits for the disk.
//
//   Write(line)  queues a line (main thread); waits only while the queue is full
//   Flush()      returns once every line queued before the call is in the file
//   ~EventSink   writes what is still queued, then stops the writer
//
// A full queue makes the caller wait instead of dropping lines: analytics are
// rare (a few events per level), so a full queue means a stalled disk, and a
// short wait is better than lost data. When the file would grow past the size
// limit it is renamed to "<name>.1" (replacing the older one) and a new file begins.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace BrisvaneSDK {

struct EventSinkOptions {
    std::string fileName = "analytics.jsonl";
    std::size_t maxFileBytes = 1u << 20;
    std::size_t queueCapacity = 1024;
};

class EventSink {
public:
    EventSink(std::string folder, EventSinkOptions options = {});
    ~EventSink();
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    void Write(std::string line);
    void Flush();

    const std::string& Folder() const { return m_folder; }
    const std::string& FilePath() const { return m_path; }
    std::string RotatedPath() const { return m_path + ".1"; }
    // Lines the writer could not store (the file could not be opened or written).
    std::uint64_t FailedLines() const;

private:
    void Run();
    void Append(const std::string& line);
    bool Open();
    void Rotate();

    const std::string m_folder;
    const EventSinkOptions m_options;
    const std::string m_path;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // the writer: lines queued or stop
    std::condition_variable m_progress;  // writers waiting for room, Flush waiting for lines
    std::deque<std::string> m_queue;
    std::uint64_t m_queued = 0;   // lines ever queued
    std::uint64_t m_written = 0;  // lines ever handled by the writer
    std::uint64_t m_failed = 0;
    bool m_stop = false;

    // Writer thread only.
    std::FILE* m_file = nullptr;
    std::size_t m_fileBytes = 0;
    bool m_reportedFailure = false;

    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace BrisvaneSDK
