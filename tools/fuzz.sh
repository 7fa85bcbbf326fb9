#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) in their own build folder with clang 16,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a while.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
#
# Each target starts from its corpus in build-fuzz/corpus/<target>: the seeds of
# fuzz/corpus/<target> and the real data files, plus what earlier runs found.
# Crashing inputs land in build-fuzz/findings/<target>/; the script then exits
# non-zero. Turn each finding into a regression test of the normal test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_text save_binary datastore scene template asset game_config strings board_string mail_account)
fi
jobs=${FUZZ_JOBS:-$(nproc)}
# Readable stack traces in findings (any llvm-symbolizer reads clang 16's line tables).
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer)
fi
build=build-fuzz

if [ ! -f "$build/build.ninja" ]; then
  CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DSANITIZE=ON -DBUILD_FUZZERS=ON \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target fuzzers

# Real files that seed each target besides its own seeds.
seeds_of() {
  local dirs=()
  case "$1" in
    scene) dirs=(assets/scenes assets/templates tests/data/scene/scenes) ;;
    template) dirs=(assets/templates tests/data/scene/templates) ;;
    asset) dirs=(assets/config assets/resources tests/data/assets tests/data/datastores) ;;
    game_config) dirs=(assets/config) ;;
  esac
  for d in "${dirs[@]}"; do
    if [ -d "$d" ]; then find "$d" -name '*.json'; fi
  done
}

status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  if [ -d "fuzz/corpus/$target" ]; then cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true; fi
  for f in $(seeds_of "$target"); do cp -n "$f" "$corpus/$(echo "$f" | tr / _)" || true; done
  log="$build/findings/$target.log"
  dict=()
  if [ "$target" != strings ] && [ "$target" != save_binary ]; then dict=(-dict=fuzz/json.dict); fi
  if "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $target: $runs runs in ${seconds}s, no finding"
  else
    status=1
    echo "fuzz: $target: FINDING (see $log and $findings/)"
    tail -n 30 "$log"
  fi
done
exit $status
