#!/usr/bin/env bash
# Builds the project-reader fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in its
# own build folder and runs it for the given number of seconds (default 60), seeded with the test projects.
# Exit status: 0 when nothing was found; otherwise the fuzzer's, with the failing input in <build>/artifacts.
# The reader's own messages are silenced (close_fd_mask); sanitizer reports still show.
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_SECONDS="${1:-60}"
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${JOBS:-3}"

cmake -S . -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTK_BUILD_FUZZ=ON -DTK_BUILD_TESTS=OFF -DTK_BUILD_BENCH=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$FUZZ_BUILD_DIR" --target fuzz_project_reader -j "$JOBS"

corpus="$FUZZ_BUILD_DIR/corpus/project_reader"
artifacts="$FUZZ_BUILD_DIR/artifacts"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
# Big picture decodes (up to the image reader's limit) leave the sanitizer's allocator holding memory for a while.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# New inputs go to the build folder's corpus; the test projects are read as seeds only.
exec "$FUZZ_BUILD_DIR/fuzz/fuzz_project_reader" \
  -max_total_time="$RUN_SECONDS" -timeout=10 -rss_limit_mb=4096 -max_len=262144 \
  -dict=fuzz/project_reader.dict -artifact_prefix="$artifacts/" -print_final_stats=1 -close_fd_mask=2 \
  "$corpus" tests/formats/data
