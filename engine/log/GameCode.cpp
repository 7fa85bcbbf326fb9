/*
 * Turns an exception thrown by game code into a log entry and keeps any failure of the reporting
 * itself from escaping. The overload taking a type builds "Class.callback" and passes it to the
 * other one, which finds the exception being handled and logs its text. Each falls back to a fixed
 * line on stderr.
 */
#include "engine/log/GameCode.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/log/Log.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void ReportGameException(std::string_view where) noexcept {
    try {
        std::string what = "an exception of unknown type";
        if (std::exception_ptr current = std::current_exception()) {
            try {
                // Rethrowing recovers the exception's type, so what() can be read; anything not
                // derived from std::exception keeps the default text.
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {}
        }
        LogException("{} threw: {}; that call was skipped", where, what);
    } catch (...) {
        // The log itself failed (out of memory): the call is still skipped.
        std::fputs("Exception: game code threw, and logging it failed\n", stderr);
    }
}

void ReportGameException(const std::type_info& type, std::string_view callback) noexcept {
    try {
        const std::string where = ReadableTypeName(type) + "." + std::string(callback);
        ReportGameException(where);
    } catch (...) {
        std::fputs("Exception: game code threw, and logging it failed\n", stderr);
    }
}

}  // namespace engine
