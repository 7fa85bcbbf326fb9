#pragma once
// A comparable callback: the unit that handler lists add, remove and call.
//
// Equality is what makes "remove the last occurrence of this handler" work:
//   - a free function compares by its address;
//   - Bind(object, &Class::Method) compares by object and method; given a liveness
//     handle (engine::Ref) instead of a pointer, a target that is gone is skipped;
//   - any other callable (a lambda) gets an identity of its own when wrapped,
//     kept by every copy of that Delegate; keep the Delegate to remove it later.
// An empty Delegate compares equal only to another empty one and calls nothing.

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace BrisvaneTools::Core::DesignPatterns {

template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    // A free function (or a captureless lambda converted to one).
    Delegate(void (*function)(Args...)) {  // NOLINT(google-explicit-constructor)
        if (function == nullptr) return;
        m_call = function;
        m_kind = Kind::Function;
        static_assert(sizeof(function) <= sizeof(m_method));
        std::memcpy(m_method.data(), &function, sizeof(function));
    }

    // Any other callable: a fresh identity.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_convertible_v<F, void (*)(Args...)> &&
             std::is_invocable_v<F&, Args...>) Delegate(F&& callable)  // NOLINT(google-explicit-constructor)
        : m_call(std::forward<F>(callable)), m_kind(Kind::Callable), m_id(NextId()) {}

    // A method of an object that outlives its subscription (it removes itself first).
    template <typename C, typename... P>
    static Delegate Bind(C* target, void (C::*method)(P...)) {
        Delegate d;
        if (target == nullptr || method == nullptr) return d;
        d.m_call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        d.m_kind = Kind::Method;
        d.m_target = target;
        static_assert(sizeof(method) <= sizeof(d.m_method));
        std::memcpy(d.m_method.data(), &method, sizeof(method));
        return d;
    }

    // A method of an object held through a liveness handle (anything with Get() and
    // GetHandle(), such as engine::Ref): once the object is gone the call does nothing.
    // Compares equal to the pointer form for the same object and method.
    template <typename R, typename C, typename... P>
    requires requires(const R& r) {
        { r.Get() } -> std::convertible_to<C*>;
        r.GetHandle();
    }
    static Delegate Bind(const R& ref, void (C::*method)(P...)) {
        C* target = ref.Get();
        Delegate d = Bind(target, method);
        if (d)
            d.m_call = [ref, method](Args... args) {
                if (C* live = ref.Get()) (live->*method)(std::forward<Args>(args)...);
            };
        return d;
    }

    void operator()(Args... args) const {
        if (m_call) m_call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_kind == b.m_kind && a.m_target == b.m_target && a.m_id == b.m_id &&
               a.m_method == b.m_method;
    }

private:
    enum class Kind : std::uint8_t { Empty, Function, Method, Callable };

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    std::function<void(Args...)> m_call;
    Kind m_kind = Kind::Empty;
    const void* m_target = nullptr;
    std::uint64_t m_id = 0;
    // Large enough for a member-function pointer on the toolchains we build with.
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
};

}  // namespace BrisvaneTools::Core::DesignPatterns
