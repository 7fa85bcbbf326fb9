#!/usr/bin/env bash
# Installs what is needed, builds and starts the game. Without a display it
# falls back to a headless run that shows the game working. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/mergekickoff "$@"
fi
echo "play: no display found, running headless"
exec ./build/app/mergekickoff --headless --frames 600 "$@"
