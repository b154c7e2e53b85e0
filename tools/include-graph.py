#!/usr/bin/env python3
"""Prints which game folder includes which, and every pair of folders that include each other.

Usage: tools/include-graph.py [--files]   (--files: list each cross-folder include line too)
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = sorted(d for d in os.listdir(ROOT)
                 if os.path.isdir(os.path.join(ROOT, d)) and d not in
                 ("tests", "bench", "fuzz", "tools", "assets", "docs", "cmake", "game", "build")
                 and not d.startswith((".", "build")))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main():
    show_files = "--files" in sys.argv
    edges = defaultdict(list)
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".hpp", ".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1).split("/")[0]
                        if target in FOLDERS and target != folder:
                            edges[(folder, target)].append((os.path.relpath(path, ROOT), m.group(1)))
    for (a, b), uses in sorted(edges.items()):
        print(f"{a} -> {b}: {len(uses)}")
        if show_files:
            for src, inc in uses:
                print(f"    {src}: {inc}")
    circles = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    print(f"\n{len(circles)} circles:")
    for a, b in circles:
        print(f"  {a} <-> {b}  ({len(edges[(a, b)])} / {len(edges[(b, a)])})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
