#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while
# (QZV2_FUZZ_SECONDS, 20 by default) on a corpus kept in build-fuzz/corpus,
# seeded from the demo world and the examples in tests/fuzz/seeds. The
# targets work in folders of their own, so every corpus path is absolute and
# so is the prefix of what a failure leaves (build-fuzz/artifacts, with each
# target's output). A target that crashes or whose output holds a sanitizer's
# report fails the run.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (default: one per
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QZV2_FUZZ_SECONDS:-20}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DQZV2_FUZZ=ON -DQZV2_TESTS=OFF -DQZV2_WERROR=ON
cmake --build build-fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
seeds="$PWD/build-fuzz/seeds"
artifacts="$PWD/build-fuzz/artifacts"
rm -rf "$seeds"
build-fuzz/tests/fuzz/fuzzseeds "$seeds"
# A sanitizer's report fails the run even when the target went on after it.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in build-fuzz/tests/fuzz/*_fuzz; do
    name=$(basename "$target")
    corpus="$PWD/build-fuzz/corpus/$name"
    log="$artifacts/$name.log"
    mkdir -p "$corpus" "$seeds/$name" "$artifacts"
    echo "fuzzing $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$artifacts/$name-" \
        "$corpus" "$seeds/$name" >"$log" 2>&1 ||
        grep -qE '^==[0-9]+==ERROR: |runtime error: ' "$log"; then
        cat "$log"
        echo "$name failed (its output: $log)" >&2
        exit 1
    fi
    tail -n 3 "$log"
done
