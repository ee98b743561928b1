#!/usr/bin/env python3
"""What the web program's code is made of: reads a .wasm linked with function names (emscripten's
--profiling-funcs: `make web-size`, tools/web-size.sh) and prints the largest functions and the code per group of
names (a class or namespace, after demangling with llvm-cxxfilt when it is installed), in bytes of code.

    python3 tools/web-size-report.py build-web-names/vantorro.wasm [--top 40] [--groups 40] [--grep WORD]

A measuring tool: it checks nothing.
"""
import argparse
import collections
import shutil
import subprocess
import sys


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:4] != b"\0asm":
        sys.exit("not a wasm file")
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            n, at = leb(body, at)
            at += n
        kind = body[at]
        at += 1
        if kind == 0:
            functions += 1
            _, at = leb(body, at)
        elif kind == 1:  # table: type, limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:  # global: type, mutability
            at += 2
    return functions


def function_sizes(body):
    count, at = leb(body, 0)
    sizes = []
    for _ in range(count):
        size, at = leb(body, at)
        sizes.append(size)
        at += size
    return sizes


def function_names(body):
    names = {}
    at = 0
    n, at = leb(body, at)
    at += n  # "name"
    while at < len(body):
        sub = body[at]
        size, at = leb(body, at + 1)
        end = at + size
        if sub == 1:
            count, p = leb(body, at)
            for _ in range(count):
                index, p = leb(body, p)
                length, p = leb(body, p)
                names[index] = body[p:p + length].decode("utf-8", "replace")
                p += length
        at = end
    return names


def demangle(names):
    tool = shutil.which("llvm-cxxfilt") or shutil.which("c++filt")
    if not tool:
        return names
    out = subprocess.run([tool], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()
    return out if len(out) == len(names) else names


def group_of(name):
    """The class or namespace a function belongs to: the name before its last '::', without arguments."""
    depth = 0
    cut = len(name)
    for i, c in enumerate(name):  # the arguments start at the first '(' outside templates
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            cut = i
            break
    head = name[:cut]
    depth = 0
    last = -1
    for i in range(len(head) - 1):
        c = head[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0 and head[i:i + 2] == "::":
            last = i
    return head[:last] if last > 0 else "(free functions)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wasm")
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--groups", type=int, default=40)
    parser.add_argument("--grep", default=None, help="only names containing this")
    args = parser.parse_args()
    data = open(args.wasm, "rb").read()
    imports = 0
    sizes = []
    names = {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            sizes = function_sizes(body)
        elif kind == 0 and body[1:5] == b"name":
            names = function_names(body)
    if not names:
        sys.exit("no function names: link with --profiling-funcs")
    raw = [names.get(imports + i, f"function {imports + i}") for i in range(len(sizes))]
    readable = demangle(raw)
    functions = sorted(zip(sizes, readable), reverse=True)
    if args.grep:
        functions = [f for f in functions if args.grep in f[1]]
    total = sum(s for s, _ in functions)
    print(f"{len(functions)} functions, {total / 1024:.1f} KB of code")
    print(f"\nlargest {args.top}:")
    for size, name in functions[:args.top]:
        print(f"  {size / 1024:7.1f} KB  {name[:150]}")
    groups = collections.Counter()
    for size, name in functions:
        groups[group_of(name)] += size
    print(f"\nlargest {args.groups} groups:")
    for group, size in groups.most_common(args.groups):
        print(f"  {size / 1024:7.1f} KB  {group[:150]}")


if __name__ == "__main__":
    main()
