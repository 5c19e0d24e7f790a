#!/usr/bin/env bash
# Installs what the program needs, builds the program (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh program "$BUILD_DIR"
if [ ! -x "$BUILD_DIR/shell/TavrinKep" ]; then
  echo "The build finished without the program $BUILD_DIR/shell/TavrinKep: see the build output above." >&2
  exit 1
fi
exec "$BUILD_DIR/shell/TavrinKep" "$@"
