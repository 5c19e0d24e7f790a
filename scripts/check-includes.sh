#!/usr/bin/env bash
# Compiles every source file on its own (no unity batches), so a file that uses what only a neighbour in its batch
# includes fails here. Slow: a full build without batching; run it before landing a change that adds files.
# Usage: scripts/check-includes.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build-separate}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF -DTK_BUILD_TESTS=ON \
  -DTK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" -- -k 0
