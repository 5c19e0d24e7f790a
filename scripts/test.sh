#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
# A short fuzzing run of every fuzz target (clang, sanitizers); a finding fails the run.
FUZZ_BUILD_DIR="${BUILD_DIR}-fuzz" JOBS="$(nproc)" \
  FUZZ_CMAKE_ARGS="$([ "${CI:-}" = "true" ] && echo -DCMAKE_UNITY_BUILD=ON)" \
  scripts/fuzz.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
