#!/usr/bin/env bash
# Runs a test program of a suite that draws with OpenGL on an X server of its own (xvfb_run_free.sh). Listing its
# tests (--gtest_list_tests) needs no display, so the listing runs at once without a server: starting one on a busy
# machine can take longer than CTest waits for a listing.
# Usage: xvfb_suite.sh program [arguments...]
set -uo pipefail

for arg in "$@"; do
  if [[ "$arg" == --gtest_list_tests ]]; then
    QT_QPA_PLATFORM=offscreen exec "$@"
  fi
done
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_run_free.sh" -s "-screen 0 1600x1200x24" "$@"
