#!/usr/bin/env python3
"""What takes the space in a linked program, from the GNU linker's map (-Wl,-Map).

  size_table.py MAP [ROWS]

Prints the bytes each library (or our own object folder) contributes to the loaded sections,
then the largest single objects. Debug sections are left out: the shipped file is stripped.
"""
import collections
import os
import re
import sys

ENTRY = re.compile(r"^ (\.[^\s]+|COMMON)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
NAME_ONLY = re.compile(r"^ (\.[^\s]+)\s*$")


def contributions(path):
    """(section, file, bytes) of every input section placed in the image."""
    out = []
    placed = False
    pending = None
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("Linker script and memory map"):
                placed = True
                continue
            if not placed:
                continue
            m = NAME_ONLY.match(line)
            if m:
                pending = m.group(1)
                continue
            m = ENTRY.match(line)
            if m:
                section = m.group(1) or pending
                pending = None
                if section and not section.startswith((".debug", ".zdebug")) and int(m.group(2), 16):
                    out.append((section, m.group(3).strip(), int(m.group(2), 16)))
            else:
                pending = None
    return out


def owner(file):
    """A library archive by name, our own objects by their folder."""
    m = re.match(r"(.*\.a)\((.*)\)$", file)
    if m:
        return os.path.basename(m.group(1)), f"{os.path.basename(m.group(1))}({m.group(2)})"
    parts = file.replace("\\", "/").split("/")
    group = next((p[:-len(".dir")] for p in parts if p.endswith(".dir")), os.path.basename(file))
    return group, f"{group}/{parts[-1]}"


def main(argv):
    rows = int(argv[2]) if len(argv) > 2 else 12
    by_group = collections.Counter()
    by_object = collections.Counter()
    by_kind = collections.defaultdict(collections.Counter)
    for section, file, size in contributions(argv[1]):
        group, obj = owner(file)
        by_group[group] += size
        by_object[obj] += size
        kind = ("code" if section.startswith(".text") else
                "unwind" if section.startswith((".eh_frame", ".gcc_except")) else
                "resources" if section.startswith(".rsrc") else "data")
        by_kind[group][kind] += size
    total = sum(by_group.values())
    print(f"{'contributor':<34}{'KiB':>8}{'code':>8}{'unwind':>8}{'data':>8}{'rsrc':>8}")
    for group, size in by_group.most_common(rows):
        k = by_kind[group]
        print(f"{group:<34}{size / 1024:8.1f}{k['code'] / 1024:8.1f}{k['unwind'] / 1024:8.1f}"
              f"{k['data'] / 1024:8.1f}{k['resources'] / 1024:8.1f}")
    print(f"{'all ' + str(len(by_group)) + ' contributors':<34}{total / 1024:8.1f}")
    print(f"\nlargest objects:")
    for obj, size in by_object.most_common(rows):
        print(f"  {size / 1024:7.1f} KiB  {obj}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
