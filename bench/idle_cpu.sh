#!/usr/bin/env bash
# How much of a core the game takes while it stands idle in its SDL window:
# starts a virtual display of its own, runs the built qzv2 on a copy of the
# demo world with its videos off, so that it stands in the village with its
# music playing, with no input, and prints the processor time it used over a
# number of seconds, once the start has settled, as a percentage of one core.
#
#   bench/idle_cpu.sh [seconds] [build folder]      (default: 10 build)
#
# The game is sent SIGTERM at the end, and killed when it has not ended
# within 5 seconds of that.
set -euo pipefail

seconds=${1:-10}
build=$(cd "${2:-build}" && pwd)
settle=3

command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
[[ -x $build/qzv2 ]] || { echo "no qzv2 in $build" >&2; exit 1; }
source "$(dirname "$0")/demoworld.sh"

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp 2>/dev/null &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }

copy_demo_world "$build" "$work"
DISPLAY=":$number" QZV2_HOST=sdl QZV2_DATA="$work" SDL_AUDIODRIVER=dummy "$build/qzv2" \
    </dev/null >/dev/null 2>&1 &
game=$!

# Processor time of the game so far, in clock ticks (user and system).
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }

sleep "$settle"
kill -0 "$game" 2>/dev/null || { echo "the game ended during its start" >&2; exit 1; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hertz=$(getconf CLK_TCK)
awk -v used=$((after - before)) -v hz="$hertz" -v s="$seconds" \
    'BEGIN { printf "idle in the village in the SDL window: %.1f%% of a core over %d s\n", 100 * used / hz / s, s }'

kill -TERM "$game"
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "the game did not end on SIGTERM; killed" >&2
else
    wait "$game" && status=0 || status=$?
    echo "ended on SIGTERM with status $status"
fi
game=""
