#!/usr/bin/env bash
# The processor time the game takes to show the village: the built qzv2,
# headless, on a copy of the demo world with its videos off. Two figures:
# to the first frame the host shows, which is black but for the pointer, and
# to the first frame with the village drawn, three frame times later (the
# palette is still fading in). An input script takes a screenshot at the
# frame and so ends the run there. Prints each run's user and system time
# and the medians, in milliseconds.
#
#   bench/startup.sh [runs] [build folder]      (default: 9 build)
set -euo pipefail

runs=${1:-9}
build=$(cd "${2:-build}" && pwd)
[[ -x $build/qzv2 ]] || { echo "no qzv2 in $build" >&2; exit 1; }
source "$(dirname "$0")/demoworld.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
copy_demo_world "$build" "$work/game"
echo "0 screenshot $work/first.png" >"$work/first.txt"
printf '0 screenshot %s\n+43 screenshot %s\n' "$work/shown.png" "$work/village.png" >"$work/village.txt"

# timed <script> <screenshot>: runs the game on the script and prints its
# processor time in milliseconds.
timed() {
    rm -f "$2"
    TIMEFORMAT='%U %S'
    { time QZV2_DATA="$work/game" QZV2_HOST=headless QZV2_INPUT="$1" \
        "$build/qzv2" </dev/null >/dev/null 2>"$work/errors"; } 2>"$work/time" ||
        { echo "run failed:" >&2; cat "$work/errors" >&2; exit 1; }
    [[ -f $2 ]] || { echo "the run showed no frame" >&2; exit 1; }
    read -r user system <"$work/time"
    awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f\n", 1000 * (u + s) }'
}

median() {
    sort -n "$1" | awk '{ cpu[NR] = $1 }
        END { print NR % 2 ? cpu[(NR + 1) / 2] : (cpu[NR / 2] + cpu[NR / 2 + 1]) / 2 }'
}

for run in $(seq "$runs"); do
    timed "$work/first.txt" "$work/first.png" >>"$work/first"
    timed "$work/village.txt" "$work/village.png" >>"$work/village"
    # The village's frame is not the first one.
    ! cmp -s "$work/first.png" "$work/village.png" ||
        { echo "run $run: no village three frames after the first frame" >&2; exit 1; }
    printf 'run %d: first frame %s ms, village drawn %s ms\n' "$run" "$(tail -1 "$work/first")" \
        "$(tail -1 "$work/village")"
done
printf 'median processor time over %d runs: to the first frame %d ms, to the village drawn %d ms\n' \
    "$runs" "$(median "$work/first")" "$(median "$work/village")"
