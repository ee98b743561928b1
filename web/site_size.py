#!/usr/bin/env python3
"""Prints what a player downloads, raw and gzipped, and fails when the gzipped total is over the limit.

  site_size.py --site DIR [--goal BYTES] [--limit BYTES] FILE...
"""
import argparse
import gzip
import os
import sys


def kb(n):
    return f"{n / 1024:9.1f} KB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--goal", type=int, default=1536 * 1024)
    parser.add_argument("--limit", type=int, default=4 * 1024 * 1024)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    raw_total = gz_total = 0
    print(f"{'web download':<24}{'raw':>12}{'gzipped':>12}")
    for name in args.files:
        path = os.path.join(args.site, name)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            print(f"site_size: cannot read {path}: {e.strerror}", file=sys.stderr)
            return 1
        gz = len(gzip.compress(data, compresslevel=9, mtime=0))
        raw_total += len(data)
        gz_total += gz
        print(f"{name:<24}{kb(len(data))}{kb(gz)}")
    print(f"{'total':<24}{kb(raw_total)}{kb(gz_total)}")
    if gz_total > args.limit:
        print(f"site_size: {gz_total} bytes gzipped is over the limit of {args.limit}", file=sys.stderr)
        return 1
    if gz_total > args.goal:
        print(f"site_size: note: {gz_total} bytes gzipped is over the goal of {args.goal}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
