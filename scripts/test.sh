#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole
# suite; then once more with AddressSanitizer and UndefinedBehaviorSanitizer
# unless QZV2_SANITIZE=0; then runs the fuzz targets briefly unless QZV2_FUZZ=0.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# The code keeps the project's format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${QZV2_SANITIZE:-1}" != 0 ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZV2_SANITIZE=ON
    cmake --build build-sanitize -j "$jobs"
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi

if [ "${QZV2_FUZZ:-1}" != 0 ]; then
    scripts/fuzz.sh
fi
