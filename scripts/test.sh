#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole
# suite, a process a case; then once more with AddressSanitizer and
# UndefinedBehaviorSanitizer unless QZV2_SANITIZE=0, a process a test program;
# then runs the fuzz targets briefly unless QZV2_FUZZ=0.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs and
# CTEST_PARALLEL_LEVEL that of test jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$jobs}

# The code keeps the project's format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZV2_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$test_jobs"

if [ "${QZV2_SANITIZE:-1}" != 0 ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZV2_SANITIZE=ON -DQZV2_TESTS=ON
    cmake --build build-sanitize -j "$jobs"
    scripts/run-test-programs.sh build-sanitize
fi

if [ "${QZV2_FUZZ:-1}" != 0 ]; then
    scripts/fuzz.sh
fi
