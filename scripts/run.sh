#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh "$BUILD_DIR"
if [ ! -x "$BUILD_DIR/shell/TavrinKep" ]; then
  echo "The build finished without the program $BUILD_DIR/shell/TavrinKep: see the build output above." >&2
  exit 1
fi
exec "$BUILD_DIR/shell/TavrinKep" "$@"
