#!/usr/bin/env bash
# Runs every test program of a build tree as one process each, all at once,
# and shows the output of those that fail. Cheaper than CTest's process a
# case, above all under the sanitizers, and it proves that no case depends on
# state that another left behind. The sweeps, of damaged saved games and of
# walks, by far the heaviest, run once the others are done, in shards of
# their cases (Google Test's own sharding), as many at once as there are
# processors (CTEST_PARALLEL_LEVEL if set), so that each process keeps well
# within the time limit on a busy or small machine.
#
#   scripts/run-test-programs.sh <build folder>
set -uo pipefail
build=${1:?usage: scripts/run-test-programs.sh <build folder>}
parallel=${CTEST_PARALLEL_LEVEL:-$(nproc)}
declare -A sweep_shards=([savesweep_tests]=16 [walksweep_tests]=7)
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
    [ -n "${sweep_shards[$name]:-}" ] && continue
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

for sweep in "${!sweep_shards[@]}"; do
    [ -x "$build/tests/$sweep" ] || continue
    shards=${sweep_shards[$sweep]}
    for ((shard = 0; shard < shards; shard++)); do
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
            wait -n
        done
        name="$sweep shard $((shard + 1)) of $shards"
        run "$name" env QZV2_HOST=headless GTEST_TOTAL_SHARDS=$shards \
            GTEST_SHARD_INDEX=$shard "$build/tests/$sweep" &
        names+=("$name")
    done
done
wait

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
