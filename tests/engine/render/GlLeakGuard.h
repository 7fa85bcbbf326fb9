#pragma once
// Mesa's drivers keep allocations for the life of the process, in code the
// leak checker cannot even name; allocations made while a guard lives are not
// counted. The renderer's own objects are covered by the headless tests.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::test {

struct GlLeakGuard {
#if defined(__SANITIZE_ADDRESS__)
    GlLeakGuard() {
        __lsan_disable();
    }
    ~GlLeakGuard() {
        __lsan_enable();
    }
#else
    GlLeakGuard() {}
    ~GlLeakGuard() {}  // user-provided, so a guard on the stack is not "unused"
#endif
    GlLeakGuard(const GlLeakGuard&) = delete;
    GlLeakGuard& operator=(const GlLeakGuard&) = delete;
};

}  // namespace engine::test
