#!/usr/bin/env bash
# The measured road of a person's clicks on a slow machine: the program (the real main window) and its X server are
# pinned to two cores with Mesa's software renderer, the hand, the screen reader and the scripted machine to two
# others. Each case runs in a fresh process, several times; prints the median of each figure over the runs.
# Usage: bench/responsive_road.sh [runs] [program cores] [hand cores]   (defaults: 5 0,1 2,3)
# Needs the bench built (cmake -DTK_BUILD_BENCH=ON, target bench_shell) in build/, or in TK_BUILD_DIR.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${TK_BUILD_DIR:-$repo/build}"
runs="${1:-5}"
cores="${2:-0,1}"
hand="${3:-2,3}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for case in 'BM_EnterJobPage/cnc:0' 'BM_EnterJobPage/cnc:1' 'BM_JobStartAndPause'; do
  for run in $(seq "$runs"); do
    taskset -c "$cores" "$repo/tests/tools/xvfb_run_free.sh" -s "-screen 0 1600x1100x24" \
      env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TK_ROAD_HAND_CORES="$hand" \
      "$build/bench/bench_shell" --benchmark_filter="^${case}/" --benchmark_format=json \
      >"$out/$run.json" 2>"$out/$run.log" || { echo "$case run $run failed:"; tail -n 20 "$out/$run.log"; }
  done
  python3 - "$case" "$out" "$runs" <<'PY'
import json, statistics, sys
case, folder, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
figures = {}
for run in range(1, runs + 1):
    try:
        with open(f"{folder}/{run}.json") as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    for bench in data.get("benchmarks", []):
        if bench.get("error_occurred"):
            print(f"{case} run {run}: {bench.get('error_message')}")
            continue
        for key, value in bench.items():
            if key.endswith(("_ms", "_frames", "_share", "_lines", "_previews")) or key == "frames":
                figures.setdefault(key, []).append(value)
for key, values in figures.items():
    print(f"{case:24} {key:24} median {statistics.median(values):9.1f}   runs {' '.join(f'{v:.1f}' for v in values)}")
PY
done
