#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
# OpenGL views are tested in a virtual X server with Mesa when one is needed.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
