#!/usr/bin/env python3
"""Checks that each engine library declares in CMake exactly the libraries
whose headers its files include: qzv2_library(name ... DEPENDS lib...).

    scripts/check-depends.py        (from the checkout's root)

A library's files are those of its folder, and of its subfolders with
RECURSE, leaving out subfolders that are libraries of their own and the
program's entry (main.cpp). Prints each difference; fails when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r"qzv2_library\((\w+)([^)]*)\)")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def libraries():
    found = {}
    for lists in ROOT.glob("*/**/CMakeLists.txt"):
        for name, args in CALL.findall(lists.read_text()):
            if name == "name":  # the function's own documentation
                continue
            words = args.split()
            depends = set(words[words.index("DEPENDS") + 1:]) if "DEPENDS" in words else set()
            found[name] = (lists.parent, "RECURSE" in words, depends)
    return found


def sources(folder, recurse, own_folders):
    pattern = "**/*" if recurse else "*"
    for path in folder.glob(pattern):
        if path.suffix not in (".cpp", ".h") or path.name == "main.cpp":
            continue
        if any(folder in other.parents and other in path.parents for other in own_folders):
            continue
        yield path


def main():
    libs = libraries()
    folders = {lib: folder.relative_to(ROOT).as_posix() + "/" for lib, (folder, _, _) in libs.items()}
    own_folders = [folder for folder, _, _ in libs.values()]

    def owner(header):
        matches = [lib for lib, prefix in folders.items() if header.startswith(prefix)]
        return max(matches, key=lambda lib: len(folders[lib]), default=None)

    wrong = 0
    for lib, (folder, recurse, declared) in sorted(libs.items()):
        used = set()
        for path in sources(folder, recurse, own_folders):
            used.update(owner(h) for h in INCLUDE.findall(path.read_text()))
        used -= {None, lib}
        if used != declared:
            wrong += 1
            missing = " ".join(sorted(used - declared)) or "-"
            extra = " ".join(sorted(declared - used)) or "-"
            print(f"{lib}: includes but does not declare: {missing}; declares but does not include: {extra}")
    return 1 if wrong else 0


sys.exit(main())
