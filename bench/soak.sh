#!/usr/bin/env bash
# Memory over hours of play: runs the built qzv2 headless on a copy of the
# demo world with an input script of random clicks, moves and keys that it
# writes, and prints the game's peak and current resident memory at the end
# of every game hour. Flat figures mean the game does not grow as it runs.
#
#   bench/soak.sh [game hours] [build folder] [seed]      (default: 2 build 1)
#
# The headless host runs as fast as the machine allows (a game hour takes a
# few seconds). The script screenshots a marker file at the end of each game
# hour; the memory is read from /proc when the marker appears.
set -euo pipefail

hours=${1:-2}
build=$(cd "${2:-build}" && pwd)
RANDOM=${3:-1}

[[ -x $build/qzv2 && -d $build/demo ]] || { echo "no qzv2 and demo world in $build" >&2; exit 1; }

# A game hour is 750 world steps; a step comes every 7 ticks of 1/72 s, at
# the first 1/70 s pass after them: 6.83 passes of 14,286 us on average. The
# hours are counted on the host's clock, so a combat pause, which holds the
# calendar, makes an hour of the figures a little more than a calendar hour.
hour_ms=73200

work=$(mktemp -d)
game=""
cleanup() {
    [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build"/demo/. "$work"/
cd "$work"

keys=(a b c d e f g h i j k l m n o p r s t u v w x y z 1 2 3 4 5 6 7 8 9 0 space tab
      up down left right home end pgup pgdn)
{
    # Past the logo and the intro.
    echo "100 key space"
    echo "+100 key space"
    now=200
    for ((hour = 1; hour <= hours; ++hour)); do
        while ((now < hour * hour_ms - 3000)); do
            step=$((200 + RANDOM % 1800))
            now=$((now + step))
            x=$((RANDOM % 640))
            y=$((RANDOM % 480))
            case $((RANDOM % 4)) in
                0) echo "$now move $x $y" ;;
                1) echo "$now click left $x $y" ;;
                2) echo "$now click right $x $y" ;;
                3) echo "$now key ${keys[RANDOM % ${#keys[@]}]}" ;;
            esac
            # A click lasts 50 ms: the next line may not start before it ends.
            now=$((now + 50))
        done
        now=$((hour * hour_ms))
        echo "$now screenshot hour-$hour.png"
    done
    # Time to read the last hour's figures before the input closes.
    echo "+30000 end"
} >soak.txt

QZV2_HOST=headless QZV2_INPUT=soak.txt QZV2_DATA="$work" "$build/qzv2" </dev/null >/dev/null 2>game.err &
game=$!

# Resident memory in MB: the peak so far (VmHWM) or now (VmRSS).
resident() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$game/status"; }

printf "%-10s %14s %14s\n" "game hour" "peak RSS (MB)" "RSS (MB)"
for ((hour = 1; hour <= hours; ++hour)); do
    until [[ -e hour-$hour.png ]]; do
        if ! kill -0 "$game" 2>/dev/null; then
            echo "the game ended before game hour $hour:" >&2
            cat game.err >&2
            exit 1
        fi
        sleep 0.02
    done
    printf "%-10d %14s %14s\n" "$hour" "$(resident VmHWM)" "$(resident VmRSS)"
done

wait "$game" && status=0 || status=$?
game=""
echo "ended with status $status"
[[ -s game.err ]] && { echo "stderr:"; cat game.err; }
exit "$status"
