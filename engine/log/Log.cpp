/*
 * Queues log messages under one mutex and delivers them to the listeners on the main thread.
 * Publish builds the trace, echoes to stderr on the calling thread and appends to the queue; Drain
 * then empties it, started by a log call on the main thread or by DispatchPending. Unless
 * SetMainThread has run, the first thread to publish or dispatch takes the main thread role.
 * LogCapture is an ordinary listener that stores what it receives.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

namespace engine {

namespace {

// Held by shared_ptr, so a snapshot taken by Drain keeps the callback alive after Unsubscribe has
// dropped it from the list.
struct Listener {
    Listener(uint64_t i, LogListener cb) : id(i), callback(std::move(cb)) {}
    uint64_t id;
    LogListener callback;
    // Atomic because Drain reads it without holding the mutex.
    std::atomic<bool> active{true};
};

struct Message {
    std::string text;
    std::string trace;
    LogKind kind;
};

struct LogState {
    std::mutex mutex;  // guards everything below except the listener callbacks' execution
    std::vector<std::shared_ptr<Listener>> listeners;
    std::deque<Message> pending;
    // Starts at 1 because an id of 0 marks an empty token.
    uint64_t nextId = 1;
    std::thread::id mainThread;
    bool mainThreadSet = false;
    // Set while a Drain loop runs. A nested Drain returns at once and leaves its message to that
    // loop.
    bool dispatching = false;
    std::atomic<bool> echo{true};
};

LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that still log
    return *state;
}

std::string_view RelativeFile(std::string_view file) {
#ifdef ENGINE_LOG_SOURCE_ROOT
    constexpr std::string_view root = ENGINE_LOG_SOURCE_ROOT;
    if (file.substr(0, root.size()) == root) file.remove_prefix(root.size());
#endif
    return file;
}

std::string TraceText(const std::source_location& loc) {
    return fmt::format("{} (at {}:{})", loc.function_name(), RelativeFile(loc.file_name()), loc.line());
}

// The caller must hold s.mutex. This is more than a test: if no main thread is set yet, the
// calling thread becomes it.
bool IsMainThreadLocked(LogState& s) {
    if (!s.mainThreadSet) {
        s.mainThread = std::this_thread::get_id();
        s.mainThreadSet = true;
    }
    return s.mainThread == std::this_thread::get_id();
}

// Delivers queued messages in order. Only one delivery loop runs at a time, so
// a message logged by a listener joins the queue and follows the current one.
void Drain(LogState& s) {
    std::unique_lock lock(s.mutex);
    if (s.dispatching) return;
    s.dispatching = true;
    while (!s.pending.empty()) {
        Message msg = std::move(s.pending.front());
        s.pending.pop_front();
        // Iterating over a copy lets callbacks change the real list. A listener added during this
        // message first receives the next one.
        auto snapshot = s.listeners;
        // Callbacks run unlocked: a listener that logs or unsubscribes takes this same mutex,
        // which is not recursive, and would deadlock.
        lock.unlock();
        for (const auto& listener : snapshot) {
            // A listener removed during this message is skipped from then on.
            if (!listener->active) continue;
            try {
                listener->callback(msg.text, msg.trace, msg.kind);
            } catch (const std::exception& e) {
                // A failing listener must neither escape the log call nor stall delivery.
                std::fprintf(stderr, "Error: log listener threw: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "Error: log listener threw\n");
            }
        }
        // The lock is held from the emptiness test until dispatching is cleared, so no message can
        // be queued between the two.
        lock.lock();
    }
    s.dispatching = false;
}

void Publish(LogKind kind, std::string text, const std::source_location& loc) {
    LogState& s = State();
    std::string trace = TraceText(loc);
    if (s.echo.load(std::memory_order_relaxed)) {
        // The line is built whole and written with one fwrite, which keeps its text and newline
        // together when several threads log.
        const std::string line = fmt::format("{}: {}\n", LogKindName(kind), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
        if (kind != LogKind::Log) {
            const std::string where = fmt::format("  {}\n", trace);
            std::fwrite(where.data(), 1, where.size(), stderr);
        }
    }
    bool mainThread;
    {
        std::lock_guard lock(s.mutex);
        s.pending.push_back({std::move(text), std::move(trace), kind});
        mainThread = IsMainThreadLocked(s);
    }
    // Called only after the lock above is released, because Drain locks the same mutex. On other
    // threads the message stays queued.
    if (mainThread) Drain(s);
}

}  // namespace

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "Error";
        case LogKind::Assert:
            return "Assert";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Log:
            return "Log";
        case LogKind::Exception:
            return "Exception";
    }
    return "Log";
}

namespace detail {

void WriteLog(LogKind kind, const LogFormat& format, bool hasArgs, fmt::format_args args) {
    std::string text;
    // Without arguments the text skips fmt, so literal braces in it survive and need no escaping.
    if (!hasArgs) {
        text.assign(format.text);
    } else {
        try {
            text = fmt::vformat(fmt::string_view(format.text.data(), format.text.size()), args);
        } catch (const std::exception&) {
            // A bad format must never take the caller down: keep the raw text.
            text.assign(format.text);
        }
    }
    Publish(kind, std::move(text), format.location);
}

}  // namespace detail

void LogException(const std::exception& e, std::source_location location) {
    Publish(LogKind::Exception, e.what(), location);
}

LogStream::Token LogStream::Subscribe(LogListener listener) {
    // An empty std::function would throw when called, so it is not registered and the caller gets
    // an empty token.
    if (!listener) return {};
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const uint64_t id = s.nextId++;
    s.listeners.push_back(std::make_shared<Listener>(id, std::move(listener)));
    return Token{id};
}

void LogStream::Unsubscribe(Token token) {
    if (!token) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        if ((*it)->id == token.id) {
            (*it)->active = false;
            s.listeners.erase(it);
            return;
        }
    }
}

void LogStream::DispatchPending() {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Does nothing on a thread other than the main one, which keeps callbacks on a single
        // thread.
        if (!IsMainThreadLocked(s)) return;
    }
    Drain(s);
}

void LogStream::SetMainThread() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
    s.mainThreadSet = true;
}

void LogStream::SetEchoToStderr(bool enabled) {
    State().echo.store(enabled);
}

bool LogStream::EchoToStderr() {
    return State().echo.load();
}

// The echo setting is saved in the initializer list, before the body switches it off. The callback
// captures this, so the object must stay at one address while subscribed.
LogCapture::LogCapture(bool silenceStderr)
    : m_previousEcho(LogStream::EchoToStderr()), m_silenced(silenceStderr) {
    if (m_silenced) LogStream::SetEchoToStderr(false);
    m_subscription =
        LogSubscription([this](const std::string& message, const std::string& trace, LogKind kind) {
            m_entries.push_back({message, trace, kind});
        });
}

LogCapture::~LogCapture() {
    // Unsubscribing comes first, so later messages no longer reach m_entries. The echo setting is
    // put back only if this capture changed it.
    m_subscription.Reset();
    if (m_silenced) LogStream::SetEchoToStderr(m_previousEcho);
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : m_entries) {
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view text, LogKind kind) const {
    for (const auto& e : m_entries) {
        if (e.kind == kind && e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogKind kind) const {
    int n = 0;
    for (const auto& e : m_entries) n += e.kind == kind ? 1 : 0;
    return n;
}

}  // namespace engine
