#!/usr/bin/env python3
"""Prints what a player downloads: each file raw, as its gzip and brotli copies (written by precompress.py;
"-" where none was worth writing), and what the server sends a browser that takes brotli. Fails when the
gzipped total is over the limit.

  site_size.py --site DIR [--goal BYTES] [--limit BYTES] FILE...
"""
import argparse
import os
import sys


def kb(n):
    return f"{n / 1024:9.1f} KB" if n is not None else f"{'-':>12}"


def size(path):
    try:
        return os.path.getsize(path)
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--goal", type=int, default=1536 * 1024)
    parser.add_argument("--limit", type=int, default=4 * 1024 * 1024)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    totals = [0, 0, 0, 0]
    print(f"{'web download':<24}{'raw':>12}{'gzip':>12}{'brotli':>12}{'sent':>12}")
    for name in args.files:
        path = os.path.join(args.site, name)
        raw = size(path)
        if raw is None:
            print(f"site_size: cannot read {path}", file=sys.stderr)
            return 1
        gz, br = size(path + ".gz"), size(path + ".br")
        row = [raw, gz if gz is not None else raw, br if br is not None else raw, br or gz or raw]
        totals = [t + r for t, r in zip(totals, row)]
        print(f"{name:<24}{kb(raw)}{kb(gz)}{kb(br)}{kb(row[3])}")
    print(f"{'total':<24}" + "".join(kb(t) for t in totals))
    if totals[1] > args.limit:
        print(f"site_size: {totals[1]} bytes gzipped is over the limit of {args.limit}", file=sys.stderr)
        return 1
    if totals[1] > args.goal:
        print(f"site_size: note: {totals[1]} bytes gzipped is over the goal of {args.goal}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
