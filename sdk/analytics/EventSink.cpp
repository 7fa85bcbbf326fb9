/*
 * Passes lines from callers to a log file through one mutex-guarded queue and one writer thread.
 * Write adds a line and wakes Run, which takes the whole queue as a batch, appends it with the
 * lock released, and then raises m_written, the count Flush waits on. The file handle and its size
 * belong to the writer, and the destructor touches the handle only after joining that thread.
 */
#include "sdk/analytics/EventSink.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace BrisvaneSDK {

EventSink::EventSink(std::string folder, EventSinkOptions options)
    : m_folder(std::move(folder)),
      m_options(std::move(options)),
      m_path(engine::Paths::Join(m_folder, m_options.fileName)),
      m_thread([this] { Run(); }) {}

EventSink::~EventSink() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    if (m_file) std::fclose(m_file);
}

void EventSink::Write(std::string line) {
    std::unique_lock lock(m_mutex);
    // A capacity of 0 counts as 1; otherwise the wait for room could end only by stopping.
    const std::size_t capacity = m_options.queueCapacity > 0 ? m_options.queueCapacity : 1;
    m_progress.wait(lock, [&] { return m_queue.size() < capacity || m_stop; });
    m_queue.push_back(std::move(line));
    ++m_queued;
    lock.unlock();
    m_wake.notify_one();
}

void EventSink::Flush() {
    std::unique_lock lock(m_mutex);
    // The target is fixed here, so lines queued later do not lengthen the wait. With 5 queued and
    // 3 written, it returns once m_written reaches 5.
    const std::uint64_t target = m_queued;
    m_progress.wait(lock, [&] { return m_written >= target; });
}

std::uint64_t EventSink::FailedLines() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

void EventSink::Run() {
    std::vector<std::string> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return !m_queue.empty() || m_stop; });
            if (m_queue.empty()) return;  // stopping, and everything is written
            batch.assign(std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
            m_queue.clear();
        }
        m_progress.notify_all();  // room in the queue
        for (const std::string& line : batch) Append(line);
        if (m_file) std::fflush(m_file);
        {
            std::lock_guard lock(m_mutex);
            // Lines that failed count as well, so Flush returns even when the disk refuses them.
            m_written += batch.size();
        }
        batch.clear();
        m_progress.notify_all();
    }
}

bool EventSink::Open() {
    if (m_file) return true;
    if (!engine::Paths::IsDirectory(m_folder)) engine::Paths::CreateDirectories(m_folder);
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file) return false;
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    m_fileBytes = size > 0 ? static_cast<std::size_t>(size) : 0;
    return true;
}

void EventSink::Rotate() {
    std::fclose(m_file);
    m_file = nullptr;
    std::rename(m_path.c_str(), RotatedPath().c_str());
}

void EventSink::Append(const std::string& line) {
    const std::size_t bytes = line.size() + 1;
    // The newline counts: with a limit of 100 and 90 bytes in the file, a 10-character line makes
    // 101 and rotates. An empty file is never rotated, so a line longer than the limit is still
    // stored.
    if (Open() && m_fileBytes > 0 && m_fileBytes + bytes > m_options.maxFileBytes) Rotate();
    // After Rotate the handle is null and this opens the new file; otherwise it returns at once.
    bool ok = Open();
    if (ok) {
        ok = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() &&
             std::fputc('\n', m_file) != EOF;
        if (ok) m_fileBytes += bytes;
    }
    if (ok) return;
    {
        std::lock_guard lock(m_mutex);
        ++m_failed;
    }
    if (!m_reportedFailure) {
        // Once per sink: a broken disk would otherwise flood the log.
        m_reportedFailure = true;
        engine::LogError("Analytics: cannot write '{}' ({}); events are not stored", m_path,
                         std::strerror(errno));
    }
}

}  // namespace BrisvaneSDK
