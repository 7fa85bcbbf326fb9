#pragma once
// The engine log.
//   LogKind                          kinds of message (numbers are fixed)
//   LogFormat                        format text + the caller's source location
//   Log/LogWarning/LogError/...      "{}" / "{0}" formats (fmt); no arguments = text as is
//   LogStream                        listeners receiving every message on the main thread
//   LogCapture                       RAII capture of messages for tests
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/core.h>

namespace engine {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// "Error", "Assert", "Warning", "Log", "Exception".
std::string_view LogKindName(LogKind kind);

// A format text that remembers where the log call was written. Built implicitly
// from anything string-like, so the default argument is evaluated at the call site.
struct LogFormat {
    std::string_view text;
    std::source_location location;

    template <typename S>
    requires std::is_convertible_v<const S&, std::string_view> LogFormat(
        const S& s, std::source_location loc = std::source_location::current())
        : text(s), location(loc) {}
};

namespace detail {
// Formats (or, for a bad format, keeps the raw text) and publishes one message.
void WriteLog(LogKind kind, const LogFormat& format, bool hasArgs, fmt::format_args args);
}  // namespace detail

template <typename... Args>
void LogMessage(LogKind kind, LogFormat format, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
        detail::WriteLog(kind, format, false, {});
    } else {
        detail::WriteLog(kind, format, true, fmt::make_format_args(args...));
    }
}

template <typename... Args>
void Log(LogFormat format, Args&&... args) {
    LogMessage(LogKind::Log, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(LogFormat format, Args&&... args) {
    LogMessage(LogKind::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(LogFormat format, Args&&... args) {
    LogMessage(LogKind::Error, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogAssert(LogFormat format, Args&&... args) {
    LogMessage(LogKind::Assert, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogException(LogFormat format, Args&&... args) {
    LogMessage(LogKind::Exception, format, std::forward<Args>(args)...);
}
// Logs the exception's type-independent text (what()) as an exception message.
void LogException(const std::exception& e, std::source_location location = std::source_location::current());

// Receives the message text, its trace text and its kind.
using LogListener = std::function<void(const std::string& message, const std::string& trace, LogKind kind)>;

// The stream every log message goes through. Listeners are called on the main
// thread only: messages logged on other threads wait until the main thread logs
// or calls DispatchPending(). A listener may subscribe or unsubscribe (itself or
// others) while a message is being delivered; a message logged from inside a
// listener is delivered after the current one.
class LogStream {
public:
    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
        bool operator==(const Token&) const = default;
    };

    static Token Subscribe(LogListener listener);
    // Unknown or already removed tokens are ignored.
    static void Unsubscribe(Token token);
    // Delivers messages queued by other threads; the runtime calls it each frame.
    static void DispatchPending();
    // The calling thread becomes the main thread (default: the first thread to log).
    static void SetMainThread();
    // Echo of each message to stderr ("Warning: text"); on by default.
    static void SetEchoToStderr(bool enabled);
    static bool EchoToStderr();
};

// Subscription that ends with its scope.
class LogSubscription {
public:
    LogSubscription() = default;
    explicit LogSubscription(LogListener listener) : m_token(LogStream::Subscribe(std::move(listener))) {}
    ~LogSubscription() { Reset(); }
    LogSubscription(LogSubscription&& o) noexcept : m_token(o.m_token) { o.m_token = {}; }
    LogSubscription& operator=(LogSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_token = o.m_token;
            o.m_token = {};
        }
        return *this;
    }
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    void Reset() {
        if (m_token) LogStream::Unsubscribe(m_token);
        m_token = {};
    }

private:
    LogStream::Token m_token;
};

// Test helper: records every message while alive and (by default) keeps them
// off stderr.
class LogCapture {
public:
    struct Entry {
        std::string message;
        std::string trace;
        LogKind kind;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<std::string> Messages() const;
    // Messages that contain the text (of any kind, or of one kind).
    bool Contains(std::string_view text) const;
    bool Contains(std::string_view text, LogKind kind) const;
    int Count(LogKind kind) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    LogSubscription m_subscription;
    bool m_previousEcho = true;
    bool m_silenced = false;
};

}  // namespace engine
