#!/usr/bin/env bash
# Installs what is needed, checks the house style, builds with AddressSanitizer +
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check-format.sh
jobs=$(nproc)
# -g1: line tables are all the sanitizer reports need, and full debug info costs a
# quarter of the build time.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DSANITIZE=ON -DWERROR=ON -DBUILD_BENCHMARKS=ON
cmake --build build-test -j "$jobs"
# Benchmarks are built (so they keep compiling) but not run.
cmake --build build-test -j "$jobs" --target benchmarks
ctest --test-dir build-test -j "$jobs" --output-on-failure
# Every fuzz target for a few seconds on its corpus (clang 16, its own build folder).
FUZZ_JOBS=$jobs bash tools/fuzz.sh 4
