#!/usr/bin/env bash
# Times what a new user waits for: a fresh clone, the README's first command, and the program's windows appearing
# (the splash, then the main window with the user notice), measured on its own X server with an empty home folder.
# Usage: bench/first_window.sh [cores]   e.g. bench/first_window.sh 0,1 pins the whole run to two cores.
# Packages must be installed already (scripts/setup.sh program); the compiler cache is switched off so the build
# is a clean one. Prints the seconds from the start of the clone to each newly shown window.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-}"
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" "${run_pid:-}" 2>/dev/null || true; pkill -f "$work/clone/build/shell/TavrinKep" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$work/home"

pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
start=$(date +%s%N)
since() { awk -v n="$(date +%s%N)" -v s="$start" 'BEGIN { printf "%.1f", (n - s) / 1e9 }'; }

git clone -q "$repo" "$work/clone"
(cd "$work/clone" && HOME="$work/home" CCACHE_DISABLE=1 "${pin[@]}" scripts/run.sh >"$work/run.log" 2>&1) &
run_pid=$!

built=""
# Windows the X server had before the program (its own) are not the program's.
seen=" $(xdotool search --onlyvisible --name '' 2>/dev/null | tr '\n' ' ') "
baseline="$(echo "$seen" | wc -w)"
# Polls once a second for the build and each window the program shows, for at most two hours.
for _ in $(seq 7200); do
  if [ -z "$built" ] && [ -x "$work/clone/build/shell/TavrinKep" ]; then
    built=1
    printf 'program built      %7s s\n' "$(since)"
  fi
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null || true); do
    case "$seen" in *" $id "*) continue ;; esac
    seen="$seen$id "
    geometry="$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')"
    printf 'window %-10s %7s s  %s %s\n' "$id" "$(since)" "$geometry" "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
  if ! kill -0 "$run_pid" 2>/dev/null; then
    echo "scripts/run.sh ended; its last lines:"
    tail -n 20 "$work/run.log"
    exit 1
  fi
  [ "$(echo "$seen" | wc -w)" -ge $((baseline + 3)) ] && break
  sleep 1
done
