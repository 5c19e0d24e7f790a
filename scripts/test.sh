#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
# A short fuzzing run of the project reader (clang, sanitizers); a finding fails the run.
FUZZ_BUILD_DIR="${BUILD_DIR}-fuzz" JOBS="$(nproc)" \
  FUZZ_CMAKE_ARGS="$([ "${CI:-}" = "true" ] && echo -DCMAKE_UNITY_BUILD=ON)" \
  scripts/fuzz.sh "${FUZZ_SECONDS:-60}" 2>&1 | tail -n 12
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
