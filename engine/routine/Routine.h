#pragma once

// Resumable routines on C++20 coroutines.
//   Routine          the move-only coroutine type; owning it owns the frame
//   co_await child   runs a child routine to its end (symmetric transfer, no scheduler trip)
//   waits            see engine/routine/Waits.h; the scheduler resumes them at their point of the frame

#include <coroutine>
#include <cstdint>
#include <source_location>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineTask;

namespace detail {
// True for the closure type of a lambda that captures something. A coroutine lambda keeps a
// pointer to its closure, so a routine made by calling a temporary one outlives its captures.
template <class T>
consteval bool IsCapturingClosure() {
    if constexpr (!std::is_class_v<T> || std::is_empty_v<T>) {
        return false;
    } else {
        const std::string_view name = std::source_location::current().function_name();
        return name.find("<lambda") != std::string_view::npos ||
               name.find("(lambda at") != std::string_view::npos;
    }
}
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() noexcept = default;
        // A member coroutine receives its object first; for a lambda that is the closure.
        template <class Self, class... Rest>
        explicit promise_type(Self&, Rest&...) noexcept
            : borrowsClosure(detail::IsCapturingClosure<std::remove_cvref_t<Self>>()) {}

        // Made by a capturing lambda: the routine reads captures that the closure owns.
        bool borrowsClosure = false;
        // The frame that awaits this one, resumed when this one ends.
        std::coroutine_handle<> continuation;
        // The scheduled task this frame runs in (shared by the whole chain of child routines).
        RoutineTask* task = nullptr;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(m_handle); }
    bool IsDone() const noexcept { return !m_handle || m_handle.done(); }
    // Made by calling a capturing lambda that nobody keeps: starting it is refused.
    bool BorrowsClosure() const noexcept { return m_handle && m_handle.promise().borrowsClosure; }
    Handle GetHandle() const noexcept { return m_handle; }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{m_handle}; }

private:
    void Reset() noexcept {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// A routine that owns `make` (a callable returning a Routine, such as a lambda with captures) and
// runs the routine it makes, so the captures live exactly as long as the routine.
struct OwnsCallable {};
template <class F>
Routine OwningRoutine(OwnsCallable, F make) {
    co_await make();
}
template <class F>
requires std::is_invocable_r_v < Routine, std::decay_t<F>
& > Routine OwningRoutine(F&& make) {
    return OwningRoutine(OwnsCallable{}, std::decay_t<F>(std::forward<F>(make)));
}

// Names one started routine; stale once it ended or was stopped (generational, like object handles).
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no routine

    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
