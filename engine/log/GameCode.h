#pragma once
// The barrier around every call from the runtime into game code.
//
// Game code may throw (the framework's own list helpers do). An exception that escapes a
// callback is logged once, as an exception naming the class and the callback, and that one
// call is skipped: the frame, and the pass that made the call, go on.
//
//   CallGameCode(typeid(behaviour), "OnUpdate", [&] { behaviour.OnUpdate(); });
//   CallGameCode("startup step \"Device\"", [&] { step(runtime); });
//
// Both return false when the call threw. Use them around calls only: state the runtime
// keeps across a call (phase, dispatch depth) is restored by RAII, not by these.
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine {

// Logs the exception being handled (call it inside a catch block) as thrown by `where`.
void ReportGameException(std::string_view where) noexcept;
void ReportGameException(const std::type_info& type, std::string_view callback) noexcept;

// The readable name of a C++ class ("engine::Button").
std::string ReadableTypeName(const std::type_info& type);

template <class F>
bool CallGameCode(const std::type_info& type, std::string_view callback, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        ReportGameException(type, callback);
        return false;
    }
}

template <class F>
bool CallGameCode(std::string_view where, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        ReportGameException(where);
        return false;
    }
}

}  // namespace engine
