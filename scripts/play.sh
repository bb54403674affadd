#!/usr/bin/env bash
# Installs what building and running the game need, builds it with its data
# tools and the demo world, and starts it on the demo world; the arguments go
# to the game. Each command is printed before it runs, as it reads from the
# checkout's root. Paths in QZV2_ variables stay relative to where the
# command was run. CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs
# (default: one per processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Prints a command as it reads from the checkout's root.
show() {
    printf '+' >&2
    printf ' %q' "$@" >&2
    printf '\n' >&2
}
# Prints a command, then runs it in the checkout's root.
run() {
    show "$@"
    (cd "$root" && "$@")
}

run scripts/setup.sh play

# A tree first made here leaves out the tests, whose toolchain the play
# command does not install; a tree the test command made keeps them.
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -f "$root/build/CMakeCache.txt" ] || options+=(-DQZV2_TESTS=OFF)
run cmake -S . -B build "${options[@]}"
run cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target qzv2 tools demo
show build/qzv2 "$@"
exec "$root/build/qzv2" "$@"
