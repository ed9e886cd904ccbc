#!/usr/bin/env python3
"""Fails on a file-level include cycle among the product's files, and on an
include that goes against the library order."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
LIBRARIES = ["platform", "settings", "strings", "engine", "batch", "update", "gui", "app"]
# What each library may include besides itself.
ALLOWED = {
    "platform": set(),
    "settings": {"platform"},
    "strings": {"settings", "platform"},
    "engine": {"settings", "strings", "platform"},
    "batch": {"engine", "settings", "strings", "platform"},
    "update": {"settings", "strings", "platform"},
    "gui": {"update", "batch", "engine", "settings", "strings", "platform"},
    "app": {"gui", "update", "batch", "engine", "settings", "strings", "platform"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def product_files():
    for library in LIBRARIES:
        top = os.path.join(ROOT, library)
        for folder, _, names in os.walk(top):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, ROOT).replace(os.sep, "/")


def includes_of(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        text = f.read()
    found = []
    for name in INCLUDE.findall(text):
        if os.path.exists(os.path.join(ROOT, name)):
            found.append(name)
        else:
            local = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            if os.path.exists(os.path.join(ROOT, local)):
                found.append(local)
    return found


def main():
    files = sorted(product_files())
    graph = {f: includes_of(f) for f in files}
    problems = []
    for f, targets in graph.items():
        library = f.split("/")[0]
        for t in targets:
            other = t.split("/")[0]
            if other != library and other not in ALLOWED[library]:
                problems.append(f"{f} includes {t}: {library} may not use {other}")

    # Depth-first search for a cycle, reporting the files on it.
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                problems.append("include cycle: " + " -> ".join(cycle))
            elif nxt in graph and not state.get(nxt):
                visit(nxt)
        stack.pop()
        state[node] = 2

    for f in files:
        if not state.get(f):
            visit(f)
    for p in problems:
        print(p)
    print(f"{len(files)} files, {sum(len(v) for v in graph.values())} includes, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
