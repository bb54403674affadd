#!/usr/bin/env bash
# The processor time the game takes to its first frame of the village: the
# built qzv2, headless, on a copy of the demo world with its videos off, with
# an input script that takes a screenshot at the first frame and so ends the
# run there. Prints each run's user and system time and their median, in
# milliseconds.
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

TIMEFORMAT='%U %S'
for run in $(seq "$runs"); do
    rm -f "$work/first.png"
    { time QZV2_DATA="$work/game" QZV2_HOST=headless QZV2_INPUT="$work/first.txt" \
        "$build/qzv2" </dev/null >/dev/null 2>"$work/errors"; } 2>"$work/time" ||
        { echo "run $run failed:" >&2; cat "$work/errors" >&2; exit 1; }
    [[ -f $work/first.png ]] || { echo "run $run showed no frame" >&2; exit 1; }
    read -r user system <"$work/time"
    awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f\n", 1000 * (u + s) }' >>"$work/runs"
    printf 'run %d: %s ms (user %s s, system %s s)\n' "$run" "$(tail -1 "$work/runs")" "$user" "$system"
done
sort -n "$work/runs" | awk '{ cpu[NR] = $1 }
    END { median = NR % 2 ? cpu[(NR + 1) / 2] : (cpu[NR / 2] + cpu[NR / 2 + 1]) / 2
          printf "to the first frame of the village: median %d ms of processor time over %d runs\n", median, NR }'
