#!/usr/bin/env bash
# Runs every test program of a build tree as one process each, all at once,
# and shows the output of those that fail. Cheaper than CTest's process a
# case, above all under the sanitizers, and it proves that no case depends on
# state that another left behind.
#
#   scripts/run-test-programs.sh <build folder>
set -uo pipefail
build=${1:?usage: scripts/run-test-programs.sh <build folder>}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
names=()
for program in "$build"/tests/*_tests; do
    name=$(basename "$program")
    # The unit tests run headless, as under CTest; the whole-program tests
    # choose the host of each run themselves.
    if [ "$name" = e2e_tests ]; then
        timeout 900 "$program" >"$logs/$name" 2>&1 &
    else
        QZV2_HOST=headless timeout 900 "$program" >"$logs/$name" 2>&1 &
    fi
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "${names[$i]}: $(grep -E '^\[  PASSED  \]' "$logs/${names[$i]}")"
    else
        echo "${names[$i]} failed:"
        cat "$logs/${names[$i]}"
        failed=1
    fi
done
exit $failed
