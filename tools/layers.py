#!/usr/bin/env python3
"""The game's folders as floors: which includes run against their order, and which folders are tied.

Every include of the sources is read as written ("folder/file.h", from the repository's root). A
folder may include its own files and those of the floors below it; an include of a floor above,
or of the tests, tools or benchmarks, runs against the order. Folders named together ("a/b") share
a floor and may include each other.

  layers.py --floors engine,core,ui,...,app            the measures (the default)
  layers.py --floors ... --check                       exit 1 on any include against the order or
                                                       any circle between folders, naming each
  layers.py --floors ... --graph                       the folder graph, one line per folder
  layers.py --floors ... --libraries engine=libcookie_engine.a core=libcookie_core.a ...
                                                       exit 1 when a floor's library calls a symbol
                                                       that only a library above it defines (what
                                                       a forward declaration hides from the
                                                       includes: a class's method defined upstairs)
"""
import argparse
import collections
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCES = ('.cpp', '.h')
# Folders of the repository that the game itself never includes.
OUTSIDE = ('tests', 'tools', 'bench')


def parse_floors(text):
    """'a,b/c,d' -> {'a': 0, 'b': 1, 'c': 1, 'd': 2}, and the floors in order."""
    rank, floors = {}, []
    for i, floor in enumerate(f for f in text.split(',') if f):
        names = floor.split('/')
        floors.append(names)
        for name in names:
            if name in rank:
                sys.exit(f"layers.py: {name} is named twice in --floors")
            rank[name] = i
    return rank, floors


def read_includes(root, rank):
    """{source path: [included path, ...]} for every source of the folders in `rank`."""
    found = {}
    for folder in rank:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for here, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(here, name), root).replace(os.sep, '/')
                with open(os.path.join(here, name), encoding='utf-8', errors='replace') as f:
                    found[path] = [m.group(1) for m in map(INCLUDE.match, f) if m]
    return found


def folder_of(path):
    return path.split('/', 1)[0]


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph, each a sorted list, those of more than one node only."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        # An explicit stack: the file graph is deep enough to pass Python's recursion limit.
        work = [(v, iter(sorted(edges.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        while work:
            node, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == node:
                        break
                if len(component) > 1:
                    out.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def analyse(root, rank):
    includes = read_includes(root, rank)
    against = []  # (source, included) running against the order
    folder_edges = collections.defaultdict(set)  # folder -> folders it includes
    # A .cpp and its .h are one unit: a circle of units is a circle of the code, not of the files.
    unit = lambda p: os.path.splitext(p)[0]
    unit_edges = collections.defaultdict(set)
    for source, targets in includes.items():
        a = folder_of(source)
        for target in targets:
            b = folder_of(target)
            if b in OUTSIDE:
                against.append((source, target))
                continue
            if b not in rank:
                continue  # a library's header, or a generated one
            if b != a:
                folder_edges[a].add(b)
                if rank[b] > rank[a]:
                    against.append((source, target))
            if target in includes and unit(target) != unit(source):
                unit_edges[unit(source)].add(unit(target))
    folders = sorted({folder_of(s) for s in includes})
    folder_circles = strongly_connected(folders, folder_edges)
    units = {unit(s) for s in includes}
    unit_circles = [c for c in strongly_connected(units, unit_edges) if len({folder_of(u) for u in c}) > 1]
    return includes, against, folder_edges, folders, folder_circles, unit_circles


NM_LINE = re.compile(r'^\s*(?:[0-9a-fA-F]+\s+)?([A-Za-z])\s+(.+)$')


def symbols(library, *options):
    """The names nm lists for `library` with `options` (demangled)."""
    out = subprocess.run(['nm', '-C', '-g', *options, library], capture_output=True, text=True, check=True).stdout
    return {m.group(2) for m in map(NM_LINE.match, out.splitlines()) if m and not m.group(2).endswith(':')}


def check_libraries(rank, pairs):
    """Each floor's library against those of the floors above it: the symbols it leaves undefined
    that only a floor above defines."""
    defined, undefined = {}, {}
    for pair in pairs:
        floor, _, library = pair.partition('=')
        if floor not in rank or not library:
            sys.exit(f"layers.py: --libraries takes FLOOR=LIBRARY with a floor of --floors, not {pair}")
        defined.setdefault(floor, set()).update(symbols(library, '--defined-only'))
        undefined.setdefault(floor, set()).update(symbols(library, '--undefined-only'))
    upward = []
    for floor, wanted in undefined.items():
        for symbol in sorted(wanted - defined[floor]):
            below = any(symbol in defined[f] for f in defined if rank[f] <= rank[floor])
            above = [f for f in defined if rank[f] > rank[floor] and symbol in defined[f]]
            if above and not below:
                upward.append(f"{floor}: calls {symbol}, defined in {', '.join(sorted(above))} above it")
    for line in upward:
        print(line)
    print(f"{len(upward)} symbols of a floor above used by the libraries of {', '.join(sorted(defined))}")
    return 1 if upward else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--floors', required=True, help='the folders from the ground up, comma-separated')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--graph', action='store_true')
    parser.add_argument('--libraries', nargs='+', metavar='FLOOR=LIBRARY')
    args = parser.parse_args()
    rank, floors = parse_floors(args.floors)
    if args.libraries:
        return check_libraries(rank, args.libraries)
    includes, against, edges, folders, folder_circles, unit_circles = analyse(os.path.abspath(args.root), rank)
    if not includes:
        sys.exit(f"layers.py: no sources under {args.root} in the folders {args.floors}")

    if args.graph:
        for f in sorted(folders, key=lambda f: (rank[f], f)):
            below = sorted(edges.get(f, ()), key=lambda g: (rank[g], g), reverse=True)
            print(f"{f:10} -> {', '.join(below) if below else '(nothing)'}")
        return 0

    if args.check:
        for source, target in against:
            print(f"{source}: includes {target}, {'outside the game' if folder_of(target) in OUTSIDE else 'a floor above'}")
        for circle in folder_circles:
            print(f"folders in a circle: {', '.join(circle)}")
        if against or folder_circles:
            print(f"{len(against)} includes against the order {' -> '.join('/'.join(n) for n in floors)}, "
                  f"{len(folder_circles)} circles between folders")
            return 1
        print(f"{sum(map(len, includes.values()))} includes of {len(includes)} files follow the order "
              f"{' -> '.join('/'.join(n) for n in floors)}")
        return 0

    n = len(folders)
    tied = {frozenset((a, b)) for a in edges for b in edges[a]}
    back_up = {(a, b) for a in edges for b in edges[a] if rank[b] > rank[a]}
    print(f"folders: {n} on {len({rank[f] for f in folders})} floors")
    print(f"includes against the order: {len(against)}")
    print(f"folder pairs tied: {len(tied)} of {n * (n - 1) // 2}")
    print(f"arrows back up: {len(back_up)}" + (f" ({', '.join(f'{a}->{b}' for a, b in sorted(back_up))})" if back_up else ''))
    print(f"circles between folders: {len(folder_circles)}" +
          ''.join(f" [{' '.join(c)}]" for c in folder_circles))
    print(f"files in circles across folders: {sum(map(len, unit_circles))}")
    return 0


if __name__ == '__main__':
    sys.exit(main())
