#!/usr/bin/env python3
"""Writes the compressed copies the site's server sends: FILE.br (brotli, best quality) and FILE.gz (gzip -9)
beside each FILE that compresses, with the Debian tools `brotli` and `gzip`. A copy that would not be
smaller than its file is not written (and an old one is removed), so the server sends the file itself.

  precompress.py --site DIR FILE...
"""
import argparse
import os
import shutil
import subprocess
import sys

# brotli at quality 11 with its largest window browsers accept; gzip at 9 without a name or time stamp, so
# that a rebuild of the same file gives the same bytes.
TOOLS = {
    ".br": ["brotli", "--quality=11", "--lgwin=24", "--stdout"],
    ".gz": ["gzip", "-9", "--no-name", "--stdout"],
}


def compress(path, suffix):
    with open(path, "rb") as source:
        result = subprocess.run(TOOLS[suffix], stdin=source, stdout=subprocess.PIPE, check=True)
    return result.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for tool in ("brotli", "gzip"):
        if not shutil.which(tool):
            print(f"precompress: `{tool}` is not installed (Debian package {tool})", file=sys.stderr)
            return 1
    for name in args.files:
        path = os.path.join(args.site, name)
        size = os.path.getsize(path)
        for suffix in TOOLS:
            out = path + suffix
            data = compress(path, suffix)
            if len(data) >= size:
                if os.path.exists(out):
                    os.remove(out)
                continue
            tmp = out + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
