#!/usr/bin/env bash
# Runs a command on an X server of its own. The server picks its display itself and tells it through a pipe
# (-displayfd), so suites started side by side never race for one display number.
# Every wait on the server is bounded: its start by TK_XVFB_START_SECONDS (default 60), its end at exit by a few
# seconds before it is killed.
# Usage: xvfb_run_free.sh [-a] [-s "<server arguments>"] command [arguments...]
set -uo pipefail
start_seconds="${TK_XVFB_START_SECONDS:-60}"

server_args="-screen 0 1600x1200x24"
while [[ $# -gt 0 ]]; do
  case "$1" in
    -a) shift ;;
    -s) server_args="$2"; shift 2 ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "xvfb_run_free.sh: no command given" >&2; exit 2; }

dir=$(mktemp -d) || exit 2
mkfifo "$dir/display" || exit 2
# The server's own OpenGL driver only serves indirect contexts (the programs draw in their own process): the simple
# one, which does not move the server's thread to every core in turn to survey the processor at its start, where a
# core another process keeps busy held the start up.
# shellcheck disable=SC2086 # the server arguments are words
GALLIUM_DRIVER=softpipe Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" 2>"$dir/server.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# The server writes its display number once it accepts clients; end of file means it died first.
if ! read -r -t "$start_seconds" number <"$dir/display" || [[ -z "$number" ]]; then
  echo "xvfb_run_free.sh: the X server did not start within $start_seconds s:" >&2
  cat "$dir/server.log" >&2
  exit 2
fi
DISPLAY=":$number" "$@"
