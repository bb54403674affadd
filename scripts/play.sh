#!/usr/bin/env bash
# Installs what building and running the game need, builds it and starts it
# on the demo world; the arguments go to the game. Paths in QZV2_ variables
# stay relative to where the command was run. CMAKE_BUILD_PARALLEL_LEVEL sets
# the number of build jobs (default: one per processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" play

# A tree first made here leaves out the tests, whose toolchain the play
# command does not install; a tree the test command made keeps them.
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -f "$root/build/CMakeCache.txt" ] || options+=(-DQZV2_TESTS=OFF)
cmake -S "$root" -B "$root/build" "${options[@]}"
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target qzv2 demo
exec "$root/build/qzv2" "$@"
