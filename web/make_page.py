#!/usr/bin/env python3
"""Writes the site's page from its template, without its comments, with the sizes of the files its loading
bar follows (the server sends them compressed, so a response's Content-Length is not the count of bytes the
page reads) and its loading screen's icon written in as a data address (deflated harder than the icon tool's
own PNG: the page is downloaded before anything else).

  make_page.py --site DIR --template index.html --out DIR/index.html --icon PNG FILE...
"""
import argparse
import base64
import json
import os
import re
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no cache folder in the source tree
from make_service_worker import fill_template  # noqa: E402
from store_font import PNG_SIGNATURE, chunk, png_rows  # noqa: E402


def smaller_png(png):
    """The same picture, rows unfiltered and deflated at the highest level: for the icon's flat colours
    this is a third smaller than the icon tool's PNG."""
    width, height, colour, rows = png_rows(png)
    data = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    smaller = PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")
    return smaller if len(smaller) < len(png) else png


def without_comments(page):
    """The page as shipped: its comments and indentation are for whoever edits the template, and the page
    is the first thing downloaded. Only whole-line comments go (a `//` after code stays), so no string or
    address is cut."""
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    lines = []
    for line in page.split("\n"):
        line = line.strip()
        if not line or line.startswith("//") or (line.startswith("/*") and line.endswith("*/")):
            continue
        lines.append(line)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--icon", required=True, help="a PNG in the site")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    sizes = {}
    for name in args.files:
        path = os.path.join(args.site, name)
        try:
            sizes[name] = os.path.getsize(path)
        except OSError as e:
            print(f"make_page: cannot read {path}: {e.strerror}", file=sys.stderr)
            return 1
    icon_path = os.path.join(args.site, args.icon)
    try:
        with open(icon_path, "rb") as f:
            icon = "data:image/png;base64," + base64.b64encode(smaller_png(f.read())).decode("ascii")
    except OSError as e:
        print(f"make_page: cannot read {icon_path}: {e.strerror}", file=sys.stderr)
        return 1
    except (ValueError, zlib.error) as e:
        print(f"make_page: {icon_path}: {e}", file=sys.stderr)
        return 1
    values = {"DOWNLOAD_SIZES": json.dumps(sizes, sort_keys=True), "LOADING_ICON": icon}
    fill_template(args.template, args.out, values, shrink=without_comments)
    return 0


if __name__ == "__main__":
    sys.exit(main())
