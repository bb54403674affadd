#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo world.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target qzv2 demo
cd build/demo
exec ../qzv2 "$@"
