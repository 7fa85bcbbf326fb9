// Hot math paths of a frame: rotating vectors, building and chaining
// transform matrices, and the log call when nobody listens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace {

using namespace engine;

// Times small math operations, and one log call, in tight loops that need no Runtime. Results go
// through DoNotOptimize so that the compiler cannot drop the work, and several loops also change
// their input each time so that it cannot be computed once and reused. The state that outlives a
// benchmark here is the random generator, seeded before use, and the log echo, switched back on at
// the end.
void BM_QuaternionTimesVector3(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10, 70, -30);
    Vector3 v{1, 2, 3};
    for (auto _ : state) {
        // The result is the next input. A rotation keeps the length, about 3.74 here, so the
        // values neither blow up nor fade to zero over many iterations.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionTimesVector3);

void BM_QuaternionEuler(benchmark::State& state) {
    float yaw = 0.0f;
    for (auto _ : state) {
        const Quaternion q = Quaternion::Euler(15.0f, yaw, 5.0f);
        benchmark::DoNotOptimize(q);
        yaw += 1.0f;
    }
}
BENCHMARK(BM_QuaternionEuler);

void BM_LookRotation(benchmark::State& state) {
    Vector3 forward{0.3f, -0.2f, 1.0f};
    for (auto _ : state) {
        const Quaternion q = Quaternion::LookRotation(forward, Vector3::Up());
        benchmark::DoNotOptimize(q);
        // Forward is not of unit length, and its z stays 1, so it cannot become parallel to the up
        // vector however far x drifts.
        forward.x += 0.001f;
    }
}
BENCHMARK(BM_LookRotation);

// A parent chain of TRS matrices, as a transform hierarchy computes them.
void BM_Matrix4x4TRSChain(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::vector<Matrix4x4> locals;
    // A fixed seed gives the same matrices in every run, so timings at one depth can be compared.
    Random::InitState(1);
    for (int i = 0; i < depth; ++i) {
        locals.push_back(Matrix4x4::TRS({Random::Range(-1.0f, 1.0f), 0.5f, 1.0f},
                                        Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0), {1, 1, 1}));
    }
    for (auto _ : state) {
        // Starts afresh in each iteration, so a depth of 8 costs eight multiplications, the first
        // with the default matrix.
        Matrix4x4 world;
        for (const Matrix4x4& local : locals) world = world * local;
        benchmark::DoNotOptimize(world);
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_Matrix4x4TRSChain)->Arg(1)->Arg(8)->Arg(64);

void BM_Matrix4x4TRSBuild(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    float x = 0.0f;
    for (auto _ : state) {
        const Matrix4x4 m = Matrix4x4::TRS({x, 1, 2}, q, {1, 2, 3});
        benchmark::DoNotOptimize(m);
        x += 0.5f;
    }
}
BENCHMARK(BM_Matrix4x4TRSBuild);

void BM_Matrix4x4Inverse(benchmark::State& state) {
    // The scale has no zero in it, so the matrix does have an inverse.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    for (auto _ : state) benchmark::DoNotOptimize(m.Inverse());
}
BENCHMARK(BM_Matrix4x4Inverse);

void BM_CurveEvaluate(benchmark::State& state) {
    const AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(0.3f, 0.5f, 1, 1),
                                Keyframe(0.7f, 0.8f, 0.5f, 0.5f), Keyframe(1, 1, 0, 0)});
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.001f;
        // Wrapping keeps t within the keys' range of 0 to 1. At 0.001 a step, a sweep is about
        // 1,000 evaluations, roughly 300, 400 and 300 in the three segments.
        if (t > 1.0f) t = 0.0f;
    }
}
BENCHMARK(BM_CurveEvaluate);

void BM_LogFormattedNoListener(benchmark::State& state) {
    LogStream::SetEchoToStderr(false);
    int i = 0;
    for (auto _ : state) Log("frame {0} at {1}", i++, 0.5f);
    // The echo setting is shared by the whole process, so it is put back for whatever runs next.
    LogStream::SetEchoToStderr(true);
}
BENCHMARK(BM_LogFormattedNoListener);

}  // namespace

BENCHMARK_MAIN();
