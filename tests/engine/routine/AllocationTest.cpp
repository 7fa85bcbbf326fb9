// A routine that only waits frames must not allocate per frame. Counted through a replaced
// global operator new, so this file stands alone in what it measures.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Memory that the sanitizer's own operator new handed out may come back through the free()
// below; that pairing is harmless here.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Quiet : engine::Behaviour {
    long frames = 0;
    engine::Routine Count() {
        for (;;) {
            ++frames;
            co_await engine::NextFrame();
        }
    }
};

TEST(RoutineAllocation, FrameWaitsDoNotAllocateOnceRunning) {
    engine::Runtime runtime;
    auto* q = engine::SceneObject::Create("q")->AddComponent<Quiet>();
    q->StartRoutine(q->Count());
    for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60.0);  // lists reach their size
    long before = g_allocations.load();
    static int* volatile probe;  // escapes, so the optimiser keeps the allocation
    probe = new int(1);
    delete probe;
    ASSERT_EQ(g_allocations.load(), before + 1) << "the counter must see allocations";
    before = g_allocations.load();
    for (int i = 0; i < 100; ++i) runtime.Step(1.0 / 60.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(q->frames, 106);
}

}  // namespace
