#!/usr/bin/env bash
# Installs, from Debian's packages, what is missing: with "play", what
# building and running the game need; with "test" (the default), the
# toolchain of the tests, benchmarks, sanitizers and fuzzers as well.
set -euo pipefail

play_packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libpng-dev
    libfluidsynth-dev timgm6mb-soundfont
    libavcodec-dev libavformat-dev libavutil-dev
    espeak-ng
)
test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev
    xvfb xauth
    clang libclang-rt-14-dev clang-format git python3
    g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine64
    ffmpeg
)

case "${1:-test}" in
play) packages=("${play_packages[@]}") ;;
test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
echo "Installing: ${missing[*]}"
run_as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
