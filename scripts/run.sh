#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh "$BUILD_DIR"
if [ -x "$BUILD_DIR/app/TavrinKep" ]; then
  exec "$BUILD_DIR/app/TavrinKep" "$@"
fi
echo "Everything was built; the program's main window is not built yet, so there is nothing to start."
