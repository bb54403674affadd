#!/usr/bin/env python3
"""Counts the references from each game library to the libraries above it.

    scripts/upward-refs.py BUILD_DIR [--list]

The libraries stand lowest first in LAYERS. A reference is a symbol that a
library uses (undefined in it, nm's U) and that a library later in the list
defines; each (user, symbol) pair counts once. --list prints every pair.
"""
import pathlib
import subprocess
import sys

LAYERS = ["core", "objects", "script", "world", "actors", "motion", "magic", "screens",
          "media", "builtins", "game"]


def symbols(archive):
    out = subprocess.run(["nm", "--format=posix", str(archive)], check=True,
                         capture_output=True, text=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            used.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, used - defined


def demangle(symbol):
    return subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip()


def main():
    build = pathlib.Path(sys.argv[1])
    libs = []
    for name in LAYERS:
        found = list(build.glob(f"**/lib{name}.a"))
        if found:
            libs.append((name, *symbols(found[0])))
    total = 0
    for i, (name, _, used) in enumerate(libs):
        above = {}
        for higher, defined, _ in libs[i + 1:]:
            for symbol in used & defined:
                above.setdefault(symbol, higher)
        total += len(above)
        print(f"{name:10} {len(above):5}")
        if "--list" in sys.argv:
            for symbol, higher in sorted(above.items()):
                print(f"    -> {higher}: {demangle(symbol)}")
    print(f"{'total':10} {total:5}")


main()
