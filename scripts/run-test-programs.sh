#!/usr/bin/env bash
# Runs every test program of a build tree as one process each, all at once,
# and shows the output of those that fail. Cheaper than CTest's process a
# case, above all under the sanitizers, and it proves that no case depends on
# state that another left behind. The sweep of damaged saved games, by far
# the heaviest, runs once the others are done, in shards of its cases
# (Google Test's own sharding), as many at once as there are processors
# (CTEST_PARALLEL_LEVEL if set), so that each process keeps well within the
# time limit on a busy or small machine.
#
#   scripts/run-test-programs.sh <build folder>
set -uo pipefail
build=${1:?usage: scripts/run-test-programs.sh <build folder>}
parallel=${CTEST_PARALLEL_LEVEL:-$(nproc)}
sweep=savesweep_tests
sweep_shards=16
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs a test program within the time limit, its output and exit code kept
# under the run's name.
run() {
    local name=$1
    shift
    timeout 900 "$@" >"$logs/$name" 2>&1
    echo $? >"$logs/$name.code"
}

names=()
for program in "$build"/tests/*_tests; do
    name=$(basename "$program")
    [ "$name" = "$sweep" ] && continue
    # The unit tests run headless, as under CTest; the whole-program tests
    # choose the host of each run themselves.
    if [ "$name" = e2e_tests ]; then
        run "$name" "$program" &
    else
        run "$name" env QZV2_HOST=headless "$program" &
    fi
    names+=("$name")
done
wait

if [ -x "$build/tests/$sweep" ]; then
    for ((shard = 0; shard < sweep_shards; shard++)); do
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
            wait -n
        done
        name="$sweep shard $((shard + 1)) of $sweep_shards"
        run "$name" env QZV2_HOST=headless GTEST_TOTAL_SHARDS=$sweep_shards \
            GTEST_SHARD_INDEX=$shard "$build/tests/$sweep" &
        names+=("$name")
    done
    wait
fi

failed=0
for name in "${names[@]}"; do
    if [ "$(cat "$logs/$name.code")" = 0 ]; then
        echo "$name: $(grep -E '^\[  PASSED  \]' "$logs/$name")"
    else
        echo "$name failed:"
        cat "$logs/$name"
        failed=1
    fi
done
exit $failed
