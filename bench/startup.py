#!/usr/bin/env python3
"""Start-up of the real lumivora against the floor of any Qt Widgets program:
an empty main window of the same size with a menu bar. Both run alternately
in one private Xvfb server, on the bundled data; a preloaded probe stops each
at its first painted window and reports wall time since the process was
started, CPU time and peak memory (RSS). Prints medians and their ratios.

Usage: bench/startup.py [BUILD-DIR] [--runs N] [--dpi D]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from xsession import XSession  # noqa: E402


def scaled(value, dpi):
    """value * dpi / 120 rounded half to even, as the window scales itself."""
    return round(value * dpi / 120)


def run_once(x, command, probe, out):
    if os.path.exists(out):
        os.remove(out)
    env = x.env(LD_PRELOAD=probe, FIRST_PAINT_PROBE_OUT=out)
    start = time.monotonic_ns()
    proc = subprocess.run(command, cwd=ROOT, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=60)
    with open(out) as f:
        painted, cpu, rss, _call = f.read().split()
    if proc.returncode != 0:
        raise RuntimeError(f"{command[0]} exited with {proc.returncode}")
    return (int(painted) - start) / 1e6, int(cpu) / 1e6, int(rss) / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--program", help="another lumivora to time (default: the build's)")
    parser.add_argument("--baseline", help="a second lumivora (say, an older build) timed in "
                                           "the same runs, against which the first is compared")
    parser.add_argument("--editor", action="store_true",
                        help="time lumivora-editor (its start page) instead, against an "
                             "empty window of its size")
    args = parser.parse_args()

    program = os.path.abspath(args.program or os.path.join(args.build, "bin", "lumivora"))
    empty = os.path.join(args.build, "bin", "lumivora_empty_window")
    probe = os.path.join(args.build, "bench", "liblumivora_first_paint_probe.so")
    size = (scaled(1021, args.dpi), scaled(735, args.dpi))
    commands = {"lumivora": [program],
                "empty window": [empty, str(size[0]), str(size[1])]}
    if args.baseline:
        commands["baseline"] = [os.path.abspath(args.baseline)]
    if args.editor:
        editor = os.path.join(args.build, "bin", "lumivora-editor")
        commands = {"lumivora-editor": [editor],
                    "empty window": [empty, "1100", "760"]}
    results = {name: [] for name in commands}
    with XSession(dpi=args.dpi, width=1600, height=1200) as x, \
            tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "paint")
        for name, command in commands.items():  # warm the caches
            run_once(x, command, probe, out)
        for _ in range(args.runs):
            for name, command in commands.items():
                results[name].append(run_once(x, command, probe, out))

    med = {name: [statistics.median(r[i] for r in runs) for i in range(3)]
           for name, runs in results.items()}
    print(f"start-up to first paint, {args.dpi} dpi, median of {args.runs} runs each")
    print(f"| {'program':<15} | wall ms | CPU ms | peak RSS MiB |")
    print("|---|---|---|---|")
    for name, (wall, cpu, rss) in med.items():
        print(f"| {name:<15} | {wall:7.1f} | {cpu:6.1f} | {rss:12.1f} |")
    a, b = next(iter(med.values())), med["empty window"]
    print(f"| {'ratio':<15} | {a[0] / b[0]:7.3f} | {a[1] / b[1]:6.3f} | {a[2] / b[2]:12.3f} |")
    if args.baseline:
        c = med["baseline"]
        print(f"| {'to baseline':<15} | {a[0] / c[0]:7.3f} | {a[1] / c[1]:6.3f} | "
              f"{a[2] / c[2]:12.3f} |")


if __name__ == "__main__":
    main()
