#!/usr/bin/env python3
"""Writes the service worker of one build: the template with the build's file list and a version that is a
hash of those files, so that every change to what a player downloads gives a new cache.

  make_service_worker.py --site DIR --template sw.js.in --out DIR/sw.js FILE...
"""
import argparse
import hashlib
import json
import os
import sys


def fill_template(template_path, out_path, values, shrink=None):
    """Writes the template with each @NAME@ replaced by its value (then run through `shrink`, when given),
    through a temporary file."""
    with open(template_path, encoding="utf-8") as f:
        text = f.read()
    if shrink:
        text = shrink(text)
    for name, value in values.items():
        text = text.replace(f"@{name}@", value)
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out_path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    digest = hashlib.sha256()
    for name in args.files:
        path = os.path.join(args.site, name)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            print(f"make_service_worker: cannot read {path}: {e.strerror}", file=sys.stderr)
            return 1
        digest.update(name.encode() + b"\0" + len(data).to_bytes(8, "little") + data)

    # The page itself is asked for as './' (the site's address) as well as by name.
    cached = ["./"] + list(args.files)
    fill_template(args.template, args.out, {"VERSION": digest.hexdigest()[:16], "FILES": json.dumps(cached)})
    return 0


if __name__ == "__main__":
    sys.exit(main())
