#!/usr/bin/env bash
# The measured road of a person's clicks on a slow machine: the program (the real main window) and its X server are
# pinned to two cores with Mesa's software renderer, one of them shared with a busy process, the hand, the screen
# reader and the scripted machine to two others. Each case runs in a fresh process, several times, each a new user's
# first start: a fresh home and user folders and an empty shader cache. Prints the median of each figure over the runs.
# Usage: bench/responsive_road.sh [runs] [program cores] [hand cores] [busy core]
#        (defaults: 5 0,1 2,3 1; busy core "none" leaves the program's cores idle)
# Needs the bench built (cmake -DTK_BUILD_BENCH=ON, target bench_shell) in build/, or in TK_BUILD_DIR.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${TK_BUILD_DIR:-$repo/build}"
runs="${1:-5}"
cores="${2:-0,1}"
hand="${3:-2,3}"
busy="${4:-1}"
out="$(mktemp -d)"
busy_pid=""
stop_busy() {
  if [[ -n "$busy_pid" ]]; then
    kill "$busy_pid" 2>/dev/null || true
    wait "$busy_pid" 2>/dev/null || true
    busy_pid=""
  fi
}
trap 'stop_busy; rm -rf "$out"' EXIT

for case in 'BM_EnterJobPage/cnc:0' 'BM_EnterJobPage/cnc:1' 'BM_JobStartAndPause'; do
  for run in $(seq "$runs"); do
    home="$out/home-$run"
    mkdir -p "$home/.cache"
    if [[ "$busy" != none ]]; then
      taskset -c "$busy" bash -c 'while :; do :; done' &
      busy_pid=$!
    fi
    HOME="$home" XDG_CACHE_HOME="$home/.cache" MESA_SHADER_CACHE_DIR="$home/.cache/mesa_shader_cache" \
      timeout -k 10 300 taskset -c "$cores" "$repo/tests/tools/xvfb_run_free.sh" -s "-screen 0 1600x1100x24" \
      env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TK_ROAD_HAND_CORES="$hand" \
      "$build/bench/bench_shell" --benchmark_filter="^${case}/" --benchmark_format=json \
      >"$out/$run.json" 2>"$out/$run.log" || { echo "$case run $run failed:"; tail -n 20 "$out/$run.log"; }
    stop_busy
    rm -rf "$home"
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
