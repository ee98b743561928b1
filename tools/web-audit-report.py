#!/usr/bin/env python3
"""Prints the median of several Lighthouse reports (tools/web-audit.sh): the four category scores, the load
metrics, the longest main-thread task and the bytes transferred.

  web-audit-report.py REPORT.json...
"""
import json
import statistics
import sys

CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
METRICS = [  # audit, label, unit
    ("first-contentful-paint", "first contentful paint", "s"),
    ("largest-contentful-paint", "largest contentful paint", "s"),
    ("speed-index", "speed index", "s"),
    ("interactive", "time to interactive", "s"),
    ("total-blocking-time", "total blocking time", "ms"),
    ("max-potential-fid", "longest task (max potential FID)", "ms"),
    ("cumulative-layout-shift", "cumulative layout shift", ""),
    ("total-byte-weight", "bytes transferred", "KB"),
]


def shown(value, unit):
    if unit == "s":
        return f"{value / 1000:.1f} s"
    if unit == "ms":
        return f"{value:.0f} ms"
    if unit == "KB":
        return f"{value / 1024:.0f} KB"
    return f"{value:.3f}"


def main():
    reports = []
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            reports.append(json.load(f))
    if not reports:
        print("web-audit-report: no reports", file=sys.stderr)
        return 1
    runs = len(reports)
    print(f"median of {runs} run{'s' if runs > 1 else ''} (each run's figure in brackets)")
    for key in CATEGORIES:
        scores = [round(100 * (r["categories"][key]["score"] or 0)) for r in reports]
        print(f"  {key:<36}{statistics.median(scores):>8.0f}   {scores}")
    for audit, label, unit in METRICS:
        values = [r["audits"][audit]["numericValue"] for r in reports if "numericValue" in r["audits"][audit]]
        if not values:
            continue
        each = ", ".join(shown(v, unit) for v in values)
        print(f"  {label:<36}{shown(statistics.median(values), unit):>8}   [{each}]")
    for r in reports:
        failed = [key for key, a in r["audits"].items()
                  if a.get("scoreDisplayMode") == "binary" and a.get("score") == 0]
        if failed:
            print(f"  failed checks in one run: {', '.join(sorted(failed))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
