#!/usr/bin/env bash
# Whether two builds write the same saved games of the demo world, byte for
# byte (tools/savedemo.cpp says which):
#
#   tools/same-saves.sh BUILD_A BUILD_B
#   tools/same-saves.sh BUILD SAVES     (SAVES: what savedemo wrote earlier)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tools/same-saves.sh BUILD (BUILD | SAVES)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The saved games of a build's demo world, 200 steps in, into folder $2.
saves() { "$1/tools/savedemo" "$1/demo" "$2" 200; }

saves "$1" "$work/a"
if [ -x "$2/tools/savedemo" ]; then
    saves "$2" "$work/b"
    b=$work/b
else
    b=$2
fi
differ=0
for file in "$work"/a/*.SAV; do
    name=$(basename "$file")
    cmp -s "$file" "$b/$name" || { echo "$name differs"; differ=1; }
done
[ $differ -eq 0 ] && echo "saved games identical"
exit $differ
