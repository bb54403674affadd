#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole
# suite, a process a case; then once more with AddressSanitizer and
# UndefinedBehaviorSanitizer unless QZV2_SANITIZE=0, a process a test program
# (the saved-game sweep a process a shard of its cases);
# then builds the Windows disc helpers and runs their tests, under Wine,
# unless QZV2_WINDOWS=0; then runs the fuzz targets briefly unless QZV2_FUZZ=0.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs and
# CTEST_PARALLEL_LEVEL that of test jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$jobs}

# The code keeps the project's format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
# Each library declares exactly the libraries whose headers it includes.
scripts/check-depends.py

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZV2_TESTS=ON -DQZV2_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$test_jobs"

# The disc helpers: for 32-bit Windows as they ship, and for 64-bit Windows,
# whose build runs them under Wine (docs/windows.md).
if [ "${QZV2_WINDOWS:-1}" != 0 ]; then
    for preset in windows windows-wine; do
        cmake --preset "$preset"
        cmake --build --preset "$preset" -j "$jobs"
        ctest --preset "$preset" -j "$test_jobs"
    done
fi

if [ "${QZV2_SANITIZE:-1}" != 0 ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZV2_SANITIZE=ON -DQZV2_TESTS=ON \
        -DQZV2_WERROR=ON
    cmake --build build-sanitize -j "$jobs"
    scripts/run-test-programs.sh build-sanitize
fi

if [ "${QZV2_FUZZ:-1}" != 0 ]; then
    scripts/fuzz.sh
fi
