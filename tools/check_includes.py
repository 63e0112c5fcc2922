#!/usr/bin/env python3
"""The include rules of the source tree; exits 1 with every broken one named.

- host/ is the runtime: its files include nothing of the game's folders.
- No cycle between top-level folders (host, director, stickmen, weapons, ...), headers and
  sources alike: each folder builds only on the ones below it.
- No cycle between the rooms of host/ (core, physics, render, ...) through their headers. The
  world's own source steps the physics and hands out input, so sources may reach up.
- No cycle between headers anywhere.

Usage: tools/check_includes.py [source root]   (run by the test suite and so by CI)
"""
import os
import re
import sys

SOURCE_FOLDERS = ["host", "director", "stickmen", "controls", "weapons", "machines", "ads",
                  "scene", "app", "tests", "bench", "fuzz"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def includes(root):
    """(including file, included file, line) for every quoted include of a file in the tree."""
    for folder in SOURCE_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(base, name), root)
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if os.path.exists(os.path.join(root, target)):
                        line = text.count("\n", 0, match.start()) + 1
                        yield path, target, line


def cycles(edges):
    """The strongly connected groups of more than one unit (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check_cycles(title, pairs, unit, problems):
    """Adds a problem for each cycle between units, with the includes that close it."""
    edges, why = {}, {}
    for path, target, line in pairs:
        a, b = unit(path), unit(target)
        if a is None or b is None or a == b:
            continue
        edges.setdefault(a, set()).add(b)
        why.setdefault((a, b), []).append(f"{path}:{line} includes {target}")
    for group in cycles(edges):
        lines = [f"{title}: {' <-> '.join(group)}"]
        for a in group:
            for b in sorted(edges.get(a, ())):
                if b in group:
                    lines += [f"    {w}" for w in why[(a, b)]]
        problems.append("\n".join(lines))


def top(path):
    return path.split("/")[0]


def host_room(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "host" and len(parts) > 2 else None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    pairs = list(includes(root))
    problems = []
    for path, target, line in pairs:
        if top(path) == "host" and top(target) != "host":
            problems.append(f"the runtime includes the game: {path}:{line} includes {target}")
    check_cycles("folders include each other", pairs, top, problems)
    headers = [p for p in pairs if p[0].endswith(".h")]
    check_cycles("rooms of host/ include each other's headers", headers, host_room, problems)
    check_cycles("headers include each other", headers, lambda path: path, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include rule(s) broken")
        return 1
    print(f"include rules hold over {len(pairs)} includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
