#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
scripts/setup.sh all "$BUILD_DIR"
# Every C++ file is kept in the house format; a file clang-format would change fails the run.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find . -path "./build*" -prune -o -path ./tests/tools/node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
fi
export QT_QPA_PLATFORM=offscreen
# A short fuzzing run of every fuzz target (clang, sanitizers); a finding fails the run.
FUZZ_BUILD_DIR="${BUILD_DIR}-fuzz" JOBS="$(nproc)" \
  FUZZ_CMAKE_ARGS="-DCMAKE_UNITY_BUILD=ON" \
  scripts/fuzz.sh
# Many tests spend their time waiting on a scripted machine or a timer, not on the processor: two per core keep
# the cores busy.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(( $(nproc) * 2 ))" --timeout 600
