#!/usr/bin/env python3
"""The include graph between the folders of game/, read from the #include lines.

Each folder of game/ is a node; an edge A -> B stands for at least one file of
A that includes "game/B/...". The folders must form no cycle, so that each
subsystem can be read, built and tested on top of the ones below it.

  folder_graph.py [--root DIR]   print the folders in layer order; exit 1 naming
                                 every cycle (with one include of each edge)
  folder_graph.py --self-test    check that a made-up tree with a cycle is refused
"""

import argparse
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([A-Za-z0-9_]+)/[^"]+"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_edges(game_dir):
    """{folder: {included folder: 'file: include'}} for every folder of game_dir."""
    edges = {}
    for folder in sorted(os.listdir(game_dir)):
        path = os.path.join(game_dir, folder)
        if not os.path.isdir(path):
            continue
        out = edges.setdefault(folder, {})
        for dirpath, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                file_path = os.path.join(dirpath, name)
                with open(file_path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target != folder:
                        where = os.path.relpath(file_path, os.path.dirname(game_dir))
                        out.setdefault(target, f"{where}: {m.group(0).strip()}")
    return edges


def strongly_connected(edges):
    """Tarjan's components with more than one folder (a folder never includes itself here)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def layers(edges):
    """The folders bottom up: each one after every folder it includes."""
    order, done = [], set()
    pending = sorted(edges)
    while pending:
        ready = [f for f in pending if all(t in done or t not in edges for t in edges[f])]
        if not ready:
            return order  # only with a cycle, reported separately
        order.append(ready)
        done.update(ready)
        pending = [f for f in pending if f not in done]
    return order


def check(game_dir, out):
    edges = read_edges(game_dir)
    cycles = strongly_connected(edges)
    if not cycles:
        for n, layer in enumerate(layers(edges)):
            print(f"layer {n}: {' '.join(layer)}", file=out)
        return 0
    for component in cycles:
        print(f"include cycle among game/ folders: {' '.join(component)}", file=out)
        for a in component:
            for b in sorted(edges[a]):
                if b in component:
                    print(f"  {a} -> {b}  ({edges[a][b]})", file=out)
    return 1


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)

        write("game/common/a.h", '#include "platform/core/vector.h"\n')
        write("game/low/b.h", '#include "game/common/a.h"\n#include "game/low/c.h"\n')
        write("game/high/d.cpp", '#include "game/low/b.h"\n')
        with open(os.devnull, "w") as sink:
            if check(os.path.join(root, "game"), sink) != 0:
                print("self-test: an acyclic tree was refused")
                return 1
        # One include back from the bottom closes a cycle through three folders.
        write("game/common/e.cpp", '  #  include "game/high/d.h"\n')
        report = open(os.path.join(root, "report.txt"), "w+", encoding="utf-8")
        status = check(os.path.join(root, "game"), report)
        report.seek(0)
        text = report.read()
        if status != 1 or "common high low" not in text or "common -> high" not in text:
            print("self-test: the cycle common -> high -> low -> common was not reported:\n" + text)
            return 1
    print("self-test: a cycle is refused and an acyclic tree passes")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    return check(os.path.join(os.path.abspath(args.root), "game"), sys.stdout)


if __name__ == "__main__":
    sys.exit(main())
