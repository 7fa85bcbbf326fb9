#!/usr/bin/env bash
# Installs what is needed, builds and starts the game. Without a display the game plays
# itself headless, in a data folder of its own (the player's save is never touched).
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/mergekickoff "$@"
fi
echo "play: no display found, the game plays itself headless"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
./build/app/mergekickoff --headless --autoplay 10 --data "$data" "$@"
